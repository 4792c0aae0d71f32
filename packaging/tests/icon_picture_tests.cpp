/*
 * Checks the pictures made from a small synthetic screen and from text drawings. The scaling tests
 * start from test_screen, whose thin line and solid box show whether detail and proportions
 * survive, and then count or sample pixels of the result. The remaining tests cover drawings read
 * from text and input that must throw std::invalid_argument.
 */
#include "icon_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace packaging {
namespace {

// The top byte is alpha, so opaque black stays distinct from 0, the transparent pixel.
constexpr std::uint32_t black = 0xff000000u;
constexpr std::uint32_t cyan = 0xff55ffffu;
constexpr std::uint32_t magenta = 0xffff55ffu;

// A 320 x 200 screen, black, with a one-pixel cyan line across at row 50 and
// a magenta box filling the rectangle (200, 100)-(299, 179).
Picture test_screen() {
    // Pixels lie row by row, so (x, y) is at y * 320 + x.
    Picture screen{320, 200, std::vector<std::uint32_t>(320 * 200, black)};
    for (int x = 0; x < 320; ++x) {
        screen.pixels[50 * 320 + x] = cyan;
    }
    for (int y = 100; y < 180; ++y) {
        for (int x = 200; x < 300; ++x) {
            screen.pixels[y * 320 + x] = magenta;
        }
    }
    return screen;
}

// One matching pixel is enough, so transparent sides do not hide a line.
bool row_has(const Picture& picture, int y, std::uint32_t colour) {
    for (int x = 0; x < picture.width; ++x) {
        if (picture.at(x, y) == colour) {
            return true;
        }
    }
    return false;
}

TEST(IconPicture, EverySizeKeepsTheScreensColoursAndItsThinLines) {
    const Picture screen = test_screen();
    // 100 x 100 screen pixels are shown 100 wide and 120 tall.
    const Crop crop{0, 0, 100, 100};
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const Picture icon = icon_from_screen(screen, crop, size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        std::set<std::uint32_t> colours(icon.pixels.begin(), icon.pixels.end());
        colours.erase(0u);  // the transparent sides
        // Comparing the whole set also rules out blended shades: scaling may only pick colours the
        // screen has.
        EXPECT_EQ(colours, (std::set<std::uint32_t>{black, cyan})) << size;
        // Row 50 of 100 lies half-way down the picture, whatever the size.
        int line_rows = 0;
        for (int y = 0; y < size; ++y) {
            line_rows += row_has(icon, y, cyan);
        }
        EXPECT_GE(line_rows, 1) << size;
        // One row of 100 covers 2.56 rows at size 256, where the limit is 6; at size 16 the limit
        // is 2.
        EXPECT_LE(line_rows, size / 64 + 2) << size;
        EXPECT_TRUE(row_has(icon, size / 2, cyan) || row_has(icon, size / 2 - 1, cyan)) << size;
        // Taller than wide at 4:3: transparent at the sides, not above.
        EXPECT_EQ(icon.at(0, size / 2), 0u) << size;
        EXPECT_EQ(icon.at(size / 2, 0) >> 24, 0xffu) << size;
    }
}

TEST(IconPicture, AFigureFillsItsShareOfTheIcon) {
    const Picture icon = icon_from_screen(test_screen(), {200, 100, 100, 100}, 64);
    int box = 0;
    for (const std::uint32_t pixel : icon.pixels) {
        box += pixel == magenta;
    }
    // The box is 80 of the 100 rows: 80 % of the picture area.
    const int picture_area = 64 * 53;
    // That is 2713 of 3392 pixels, give or take 169 for rounding at the edges.
    EXPECT_NEAR(box, picture_area * 8 / 10, picture_area / 20);
}

TEST(IconPicture, ScreenshotIsTheWholeScreenAtFourToThree) {
    const Picture shot = screenshot_at_4_3(test_screen(), 960);
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(shot.at(0, 0), black);
    // Columns scale by 3 and rows by 3.6, so screen pixel (250, 140) lands at (750, 504), well
    // inside the box.
    EXPECT_EQ(shot.at(250 * 3, 140 * 36 / 10), magenta);
    // Screen row 50 covers rows 180 to 183 of the shot; 181 avoids the edge.
    EXPECT_TRUE(row_has(shot, 50 * 36 / 10 + 1, cyan));
}

TEST(IconPicture, CropOutsideTheScreenIsRefused) {
    // Columns 300 to 363 run past the last one, 319; the next crop is inside the screen but has no
    // width.
    EXPECT_THROW(icon_from_screen(test_screen(), {300, 0, 64, 53}, 16), std::invalid_argument);
    EXPECT_THROW(icon_from_screen(test_screen(), {0, 0, 0, 10}, 16), std::invalid_argument);
}

TEST(IconPicture, ADrawingIsReadPixelForPixelInTheAdaptersColours) {
    const Picture drawing = picture_from_drawing("06f.\n8a.e\n");
    ASSERT_EQ(drawing.width, 4);
    ASSERT_EQ(drawing.height, 2);
    EXPECT_EQ(drawing.pixels, (std::vector<std::uint32_t>{black, 0xffaa5500, 0xffffffff, 0,
                                                          0xff555555, 0xff55ff55, 0, 0xffffff55}));
}

TEST(IconPicture, ADrawingOfRaggedRowsOrStrayCharactersIsRefused) {
    // In turn: a short second row, a letter past f, and a blank, which does not stand in for the
    // transparent dot.
    for (const char* drawing : {"000\n00\n", "00\n0g\n", "0 \n00\n"}) {
        EXPECT_THROW(picture_from_drawing(drawing), std::invalid_argument) << drawing;
    }
}

}  // namespace
}  // namespace packaging
