// The screen on which a puzzle is typed or changed: its phrase, its
// category, and its board as LEXORAMA will show it before it is kept.
#pragma once

#include "library_file.h"

#include <console/console.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace puzlmakr {

// Asks for the phrase and the category, starting from the puzzle's, until
// both keep the game's rules, shows the board and asks whether to keep it.
// The puzzles are those of the library (for the categories in use and the
// same phrase twice); index is the puzzle's own place among them, if any.
// Nothing when the puzzle is dropped.
std::optional<Puzzle> edit_puzzle(console::Console& console, std::string_view title,
                                  const Puzzle& start, const std::vector<Puzzle>& puzzles,
                                  std::optional<std::size_t> index);

}  // namespace puzlmakr
