/*
 * Checks the pixel shape that write_png can store in a PNG, so that viewers show old screen modes
 * at 4:3. density_at_4_3 works out the ratio, and density_in reads it back from the written file
 * with libpng.
 */
#include <output/png_writer.h>

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

namespace console {
namespace {

TEST(PixelDensity, ShowsEachModeAsA43Picture) {
    // The ratio is 3 x width to 4 x height in lowest terms: 960 to 800 gives 6 to 5. More pixels
    // to the unit across than down means that each pixel is taller than wide.
    EXPECT_EQ(density_at_4_3(320, 200), (PixelDensity{6, 5}));
    EXPECT_EQ(density_at_4_3(640, 200), (PixelDensity{12, 5}));
    EXPECT_EQ(density_at_4_3(640, 350), (PixelDensity{48, 35}));
    EXPECT_EQ(density_at_4_3(640, 480), (PixelDensity{1, 1}));
}

// The pHYs chunk of a PNG, or nothing.
std::optional<PixelDensity> density_in(const std::filesystem::path& path, int& width) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::optional<PixelDensity> density;
    // libpng reports an error by jumping back here with a nonzero value, which skips the reading
    // and goes on to the cleanup.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        png_uint_32 across = 0;
        png_uint_32 down = 0;
        int unit = 0;
        // With an unknown unit the two numbers are a bare ratio; a density per metre is not
        // accepted.
        if (png_get_pHYs(png, info, &across, &down, &unit) && unit == PNG_RESOLUTION_UNKNOWN) {
            density = PixelDensity{across, down};
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return density;
}

TEST(PngWriter, StoresThePixelsShapeWhenGiven) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("png_writer_" + std::to_string(getpid()) + ".png");
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.pixels.assign(320 * 200, 0x123456);
    int width = 0;
    write_png(path.string(), frame, density_at_4_3(320, 200));
    EXPECT_EQ(density_in(path, width), (PixelDensity{6, 5}));
    EXPECT_EQ(width, 320);
    write_png(path.string(), frame);
    EXPECT_EQ(density_in(path, width), std::nullopt);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace console
