// The 8-pixel-wide fonts of the screens: 8 x 8 on 320 x 200, 8 x 14 on
// 640 x 350, 8 x 16 for the text modes in the window. 256 glyphs in the
// PC's character order, one byte a row, leftmost pixel in the highest bit.
#pragma once

#include <cstdint>
#include <span>

namespace console {

struct Font {
    int height = 0;
    const std::uint8_t* glyphs = nullptr;

    std::span<const std::uint8_t> glyph(std::uint8_t code) const {
        return {glyphs + code * height, static_cast<std::size_t>(height)};
    }
};

const Font& font_for_cell_height(int height);

}  // namespace console
