// Icons and screenshots cut from a program's screen: shown at the window's
// 4:3 and scaled so that every pixel keeps one of the screen's own colours.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace packaging {

// Pixels as 0xAARRGGBB, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle of the screen, in the screen's own pixels.
struct Crop {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The crop of a screen shot at its own resolution (320 x 200, 640 x 350,
// 640 x 400), as the window shows it at 4:3, fitted into size x size and
// centred on transparency. Each icon pixel takes the colour most of the
// screen under it has, except that a figure covering at least half a screen
// pixel's width of it wins over the background (the crop's commonest colour),
// so that lines one pixel thin survive down to 16 pixels. Throws std::invalid_argument for a crop
// outside the screen.
Picture icon_from_screen(const Picture& screen, Crop crop, int size);

// The whole screen at 4:3, width x width * 3 / 4, scaled the same way.
Picture screenshot_at_4_3(const Picture& screen, int width);

// A picture drawn pixel by pixel for its size, where a cut from the screen
// would not read: a line a row, a character a pixel, 0 to 9 and a to f the
// colour adapter's 16 colours, '.' transparent. Throws std::invalid_argument
// for rows of different widths or another character.
Picture picture_from_drawing(std::string_view drawing);

}  // namespace packaging
