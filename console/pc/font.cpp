/*
 * Picks the smallest font that fills the cell height, or the 16-row font for taller cells.
 */
#include <pc/font.h>

namespace console {

// Without extern, a const array would be local to this file.
extern const std::uint8_t font_8x8[256 * 8];
extern const std::uint8_t font_8x14[256 * 14];
extern const std::uint8_t font_8x16[256 * 16];

const Font& font_for_cell_height(int height) {
    static const Font font8{8, font_8x8};
    static const Font font14{14, font_8x14};
    static const Font font16{16, font_8x16};
    return height <= 8 ? font8 : height <= 14 ? font14 : font16;
}

}  // namespace console
