// Image files: PNG through libpng, PBM by hand, told apart by their first
// bytes.
#include "image.h"

#include <files/input_file.h>

#include <png.h>

#include <stdexcept>
#include <string>

namespace glyphory::maker {

namespace {

// Deflate packs at most 1032 bytes into one, and a PNG pixel takes at least
// one bit before packing.
constexpr std::uint64_t deflate_ratio_max = 1032;
// This comes to 8256 pixels a byte, so a file of 100 bytes can hold at most 825600 pixels and a
// header claiming 1000 by 1000 is refused.
constexpr std::uint64_t png_pixels_per_byte_max = 8 * deflate_ratio_max;
// A text PBM of the largest image takes two bytes a pixel.
constexpr std::size_t image_file_limit_bytes = 2 * largest_image_pixels;
constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The length is tested first, since std::equal reads as many bytes as the signature has.
bool is_png(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= sizeof png_signature &&
           std::equal(std::begin(png_signature), std::end(png_signature), bytes.begin());
}

// Works in libpng's two steps: the first reads the header, the second the pixels. The size checks
// sit between them, so a small file with a huge claimed size is refused before memory is taken for
// its picture.
Image decode_png(const std::vector<std::uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        throw std::runtime_error(png.message);
    }
    try {
        check_image_size(png.width, png.height);
        if (static_cast<std::uint64_t>(png.width) * png.height >
            png_pixels_per_byte_max * bytes.size()) {
            throw std::runtime_error("image data ends early: " + std::to_string(bytes.size()) +
                                     " bytes cannot hold " + std::to_string(png.width) + " by " +
                                     std::to_string(png.height) + " pixels");
        }
    } catch (const std::runtime_error&) {
        // Between the two steps libpng holds its reading state, which has to be released before
        // the error travels on.
        png_image_free(&png);
        throw;
    }
    // Makes libpng convert every colour type to four bytes a pixel. It has to be set before
    // PNG_IMAGE_SIZE, which computes from it: 88 by 52 gives 18304 bytes.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A failing simplified read frees its own state.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        throw std::runtime_error(png.message);
    }
    return image;
}

}  // namespace

void check_image_size(std::uint64_t width, std::uint64_t height) {
    // Each side is compared on its own before the product is formed. Both are then at most 2^26,
    // so the product is at most 2^52 and cannot wrap around; 2^32 by 2^32 would otherwise come out
    // as 0. A side of zero is refused too.
    if (width == 0 || height == 0 || width > largest_image_pixels ||
        height > largest_image_pixels || width * height > largest_image_pixels) {
        throw std::runtime_error("image of " + std::to_string(width) + " by " +
                                 std::to_string(height) + " pixels is larger than the " +
                                 std::to_string(largest_image_pixels) + " pixels taken");
    }
}

Image read_image(const std::filesystem::path& path) {
    const std::string file =
        console::read_input_file(path.string(), "picture file", image_file_limit_bytes);
    // The kind of image is decided by these bytes alone; the extension of the file plays no part.
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    try {
        if (is_png(bytes)) {
            return decode_png(bytes);
        }
        if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '1' || bytes[1] == '4')) {
            return decode_pbm(bytes);
        }
        throw std::runtime_error("neither a PNG nor a PBM (P1 or P4) image");
    } catch (const std::runtime_error& error) {
        // The decoders know only bytes, so the path is added here. Reading the file happens
        // outside the try block, and its errors pass through unchanged.
        throw std::runtime_error("cannot read image " + path.string() + ": " + error.what());
    }
}

// The caller must pass exactly width * height pixels, because libpng reads that many from the
// buffer whatever its length.
void write_grey_png(const std::filesystem::path& path, int width, int height,
                    const std::vector<bool>& ink) {
    // std::vector<bool> offers no plain array to hand to libpng, so each pixel is spread to a byte
    // of its own.
    std::vector<std::uint8_t> grey(ink.size());
    for (std::size_t i = 0; i < ink.size(); ++i) {
        grey[i] = ink[i] ? 0 : 255;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&png, path.c_str(), 0, grey.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + path.string() + ": " + png.message);
    }
}

}  // namespace glyphory::maker
