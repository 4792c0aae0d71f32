/*
 * Encodes a frame as a PNG in memory with libpng and then writes the result in one piece. libpng
 * hands its output to append_bytes, which finds the byte vector through the I/O pointer set in
 * write_png. An error inside libpng jumps back to the setjmp in write_png, which frees the structs
 * and throws.
 */
#include <output/png_writer.h>

#include <files/output_file.h>

#include <png.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace console {

namespace {

// libpng's own handlers print to standard error; the run reports the
// failure in its own words.
void quiet_error(png_structp png, png_const_charp) {
    // libpng requires that an error handler does not return; the 1 is what setjmp yields in
    // write_png.
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

// The file is encoded in memory and written whole.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + length);
}

void no_flush(png_structp) {}

}  // namespace

PixelDensity density_at_4_3(int width, int height) {
    // A pixel is 4 / width wide and 3 / height high.
    const auto across = static_cast<unsigned>(3 * width);
    const auto down = static_cast<unsigned>(4 * height);
    // 640 x 350 gives 1920 : 1400, with common divisor 40, so 48 : 35. The divisor is 0 only when
    // both sizes are 0, and the default 1 : 1 is returned.
    const unsigned common = std::gcd(across, down);
    return common == 0 ? PixelDensity{} : PixelDensity{across / common, down / common};
}

void write_png(const std::string& path, const Frame& frame, std::optional<PixelDensity> density) {
    OutputFile file(path);
    std::vector<std::uint8_t> bytes;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory");
    }
    // Built before setjmp, since a jump must not skip the destructor of a vector made after it.
    std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the picture cannot be encoded");
    }
    png_set_write_fn(png, &bytes, append_bytes, no_flush);
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (density) {
        // With the unit unknown, the two numbers state only a ratio, not a resolution.
        png_set_pHYs(png, info, density->across, density->down, PNG_RESOLUTION_UNKNOWN);
    }
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop the higher
            // bits. AA5500h becomes AAh, 55h, 00h.
            const std::uint32_t rgb = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            row[x * 3] = static_cast<png_byte>(rgb >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    file.write(bytes);
    file.commit();
}

}  // namespace console
