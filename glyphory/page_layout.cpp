/*
 * Steps through the nine places of a page and turns a pixel place into the text cell of its
 * caption, which ends just above the graphic: y = 17 gives row 2, pixels 8 to 15.
 */
#include "page_layout.h"

#include <cmath>

namespace glyphory {

namespace {

constexpr int column_step_pixels = 96;
constexpr int row_step_pixels = 64;
constexpr float cell_fraction = 0.125f;  // one 8-pixel text cell per pixel

}  // namespace

TextPosition caption_position(const Placement& placement) {
    return {static_cast<int>(std::lround(static_cast<float>(placement.y) * cell_fraction)),
            static_cast<int>(std::lround(static_cast<float>(placement.x) * cell_fraction + 1.0f))};
}

Placement next_placement(const Placement& placement, int k) {
    // The page test must come first, because 9 is also a multiple of 3 and would otherwise start a
    // fourth row.
    if (k % graphics_per_page == 0) {
        return Placement{};
    }
    if (k % graphics_per_row == 0) {
        return {Placement{}.x, placement.y + row_step_pixels};
    }
    return {placement.x + column_step_pixels, placement.y};
}

}  // namespace glyphory
