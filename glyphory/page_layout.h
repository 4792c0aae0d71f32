// Where the graphics of a page go: three to a row, three rows to a page.
#pragma once

namespace glyphory {

constexpr int graphics_per_row = 3;
constexpr int graphics_per_page = 9;

// The top-left pixel of the next graphic.
struct Placement {
    int x = 32;
    int y = 17;
};

struct TextPosition {
    int row = 1;
    int column = 1;
};

// The caption's text cell: row round(y / 8), column round(x / 8 + 1).
TextPosition caption_position(const Placement& placement);

// The placement after graphic k (counted from 1) of the library.
Placement next_placement(const Placement& placement, int k);

}  // namespace glyphory
