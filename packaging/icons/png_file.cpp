#include "png_file.h"

#include <png.h>

#include <stdexcept>

namespace packaging {

namespace {

// libpng's 8-bit RGBA byte order is R, G, B, A; a 32-bit 0xAARRGGBB read on
// a little-endian machine is B, G, R, A, so the format is BGRA.
constexpr png_uint_32 pixel_format = PNG_FORMAT_BGRA;

}  // namespace

Picture read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    }
    image.format = pixel_format;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint32_t>(PNG_IMAGE_SIZE(image) / 4)};
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot read " + path + ": " + message);
    }
    return picture;
}

void write_png(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = pixel_format;
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + path + ": " + image.message);
    }
}

}  // namespace packaging
