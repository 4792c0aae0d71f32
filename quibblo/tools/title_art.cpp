/*
 * Draws the title picture on a graphics screen and packs it as a memory-image file.
 * draw_title_picture sets the mode and colours, draws the frame, bands, big letters and subtitle,
 * and returns the top 100 rows; memory_image puts a seven-byte header before them. The letter
 * shapes come from the console's own font, printed below the saved rows and read back pixel by
 * pixel. Some steps recolour pixels that are already on the screen, so the order of drawing
 * matters.
 */
#include "title_art.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quibblo::tools {

namespace {

constexpr std::string_view name = "LEXORAMA";
constexpr int glyph_size = 8;
// Each font pixel becomes a block 4 wide and 5 high, so a letter measures 32 by 40 pixels.
constexpr int scale_x = 4;
constexpr int scale_y = 5;
constexpr int letter_gap = 4;
constexpr int letters_top = 15;
constexpr int shadow_offset = 3;
// A text row below the picture where the glyphs are printed to be read.
constexpr int scratch_row = 25;

using Glyph = std::array<std::uint8_t, glyph_size>;

// The font's glyph of a character, read back from the screen.
Glyph read_glyph(console::Console& console, char character) {
    console.locate(scratch_row, 1);
    console.print(std::string(1, character));
    Glyph glyph{};
    // Text rows count from 1, so row 25 starts at pixel row 24 * 8 = 192, far below the saved rows
    // 0 to 99.
    const int top = (scratch_row - 1) * glyph_size;
    for (int y = 0; y < glyph_size; ++y) {
        for (int x = 0; x < glyph_size; ++x) {
            if (console.point(static_cast<float>(x), static_cast<float>(top + y)) != 0) {
                // The leftmost pixel goes to the highest bit: x = 0 sets 0x80 and x = 7 sets 0x01.
                // draw_big_glyph tests the bits in the same order.
                glyph[y] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
    }
    console.locate(scratch_row, 1);
    console.print(" ");
    return glyph;
}

void draw_big_glyph(console::Console& console, const Glyph& glyph, int left, int top, int colour) {
    for (int y = 0; y < glyph_size; ++y) {
        for (int x = 0; x < glyph_size; ++x) {
            if (glyph[y] & (0x80 >> x)) {
                const auto x1 = static_cast<float>(left + x * scale_x);
                const auto y1 = static_cast<float>(top + y * scale_y);
                // Both corners belong to the box, hence the - 1: a block that starts at column 18
                // ends at 21.
                console.box_filled(x1, y1, x1 + scale_x - 1, y1 + scale_y - 1, colour);
            }
        }
    }
}

// A band of the letters' lower half in colour 1, as if lit from above.
void shade_lower_half(console::Console& console, int left, int top) {
    const int width = glyph_size * scale_x;
    // With top = 15 this takes every second row from 37 to 53; the rows between keep colour 3,
    // which gives a striped shade.
    for (int y = top + glyph_size * scale_y / 2 + 2; y < top + glyph_size * scale_y; y += 2) {
        for (int x = left; x < left + width; ++x) {
            // Changes letter pixels only: the shadow in colour 2 and the background stay as they
            // are.
            if (console.point(static_cast<float>(x), static_cast<float>(y)) == 3) {
                console.pset(static_cast<float>(x), static_cast<float>(y), 1);
            }
        }
    }
}

void draw_frame(console::Console& console) {
    console.box(0, 0, 319, 99, 1);
    console.box(1, 1, 318, 98, 1);
    console.box(3, 3, 316, 96, 2);
}

// Rows of little wheel segments, coloured in turn, above and below the name.
void draw_segment_band(console::Console& console, int top, int height) {
    constexpr int segment_width = 16;
    for (int i = 0; i < 19; ++i) {
        // A segment fills 14 of its 16 columns and leaves a gap of 2. The last one starts at 8 +
        // 18 * 16 = 296 and ends at 309, inside the inner frame line at 316.
        const int left = 8 + i * segment_width;
        const int colour = 1 + i % 3;
        console.box_filled(static_cast<float>(left), static_cast<float>(top),
                           static_cast<float>(left + segment_width - 3),
                           static_cast<float>(top + height - 1), colour);
    }
}

void draw_subtitle(console::Console& console) {
    constexpr std::string_view subtitle = "THE WORD-PUZZLE GAME";
    constexpr int row = 10;
    // Columns count from 1: 20 characters give (40 - 20) / 2 + 1 = 11, which is pixel column 80.
    const int column = (40 - static_cast<int>(subtitle.size())) / 2 + 1;
    console.locate(row, column);
    console.print(subtitle);
    // The text comes in colour 3; the subtitle is shown in colour 2.
    const int top = (row - 1) * glyph_size;
    for (int y = top; y < top + glyph_size; ++y) {
        for (int x = (column - 1) * glyph_size;
             x < (column - 1 + static_cast<int>(subtitle.size())) * glyph_size; ++x) {
            if (console.point(static_cast<float>(x), static_cast<float>(y)) == 3) {
                console.pset(static_cast<float>(x), static_cast<float>(y), 2);
            }
        }
    }
}

}  // namespace

console::StoredPicture draw_title_picture(console::Console& console) {
    console.screen(console::ScreenMode::cga320);
    console.graphics_colors(0, 1);
    console.cls();
    draw_frame(console);
    draw_segment_band(console, 7, 4);
    // No gap follows the last letter: 8 * 36 - 4 = 284 pixels, so the first letter starts at (320
    // - 284) / 2 = 18.
    const int width =
        static_cast<int>(name.size()) * (glyph_size * scale_x + letter_gap) - letter_gap;
    int left = (320 - width) / 2;
    for (const char letter : name) {
        const Glyph glyph = read_glyph(console, letter);
        // The shadow goes first, so that the letter covers it where they overlap. The shading
        // comes last because it looks for the letter's colour 3.
        draw_big_glyph(console, glyph, left + shadow_offset, letters_top + shadow_offset, 2);
        draw_big_glyph(console, glyph, left, letters_top, 3);
        shade_lower_half(console, left, letters_top);
        left += glyph_size * scale_x + letter_gap;
    }
    draw_subtitle(console);
    draw_segment_band(console, 88, 4);
    return console.get(0, 0, 319, 99);
}

std::vector<std::uint8_t> memory_image(const console::StoredPicture& picture) {
    constexpr std::size_t header_bytes = 7;
    // The header has 16 bits for the length, so a picture must stay below 65536 bytes. The title's
    // 8004 is 0x1F44, stored as 0x44 and then 0x1F.
    const auto length = static_cast<std::uint16_t>(picture.size());
    // Segment and offset words are not used by the reader and stay 0.
    std::vector<std::uint8_t> image(header_bytes + picture.size(), 0);
    image[0] = 0xFD;
    image[5] = static_cast<std::uint8_t>(length & 0xFF);
    image[6] = static_cast<std::uint8_t>(length >> 8);
    std::copy(picture.begin(), picture.end(), image.begin() + header_bytes);
    return image;
}

}  // namespace quibblo::tools
