// The board of a puzzle on the maker's text screen, laid out as LEXORAMA
// lays it out on its 320-pixel screen: four pixels to a column of ours.
#pragma once

#include "library_file.h"

#include <console/console.h>

namespace puzlmakr {

// The category, then 3 lines of tiles, each after a blank row.
inline constexpr int preview_rows = 7;

// Draws the category on the first row, centred as the game centres it, and
// a tile for every character of the phrase but a blank on the rows below:
// letters light, other characters (which calling a letter never uncovers)
// in cyan.
void draw_board_preview(console::Console& console, int first_row, const Puzzle& puzzle);

}  // namespace puzlmakr
