// The list of puzzles: a page of them with their numbers, phrases and
// categories, marked when LEXORAMA would never play them, when it does not
// load them or when their phrase is there twice.
#pragma once

#include "maker_state.h"

#include <console/console.h>

#include <string_view>

namespace puzlmakr {

inline constexpr int page_length = 13;

// The whole screen: frame, library line, counts, the page and the keys.
void draw_browse(console::Console& console, const MakerState& state);

// Only the page, after a move of the selection within it.
void draw_page(console::Console& console, const MakerState& state);

// The keys of the list, or of moving a puzzle.
void show_browse_help(console::Console& console, const MakerState& state, bool moving);

// The library line and the counts.
void draw_counts(console::Console& console, const MakerState& state);

}  // namespace puzlmakr
