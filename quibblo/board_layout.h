// Where the characters of a phrase and its category stand on the board, for
// the game's drawing and the puzzle maker's preview.
#pragma once

#include <string_view>
#include <vector>

namespace quibblo {

// One character of the phrase on its tile: board column from 1, board line
// from 0.
struct TileSpot {
    int column = 0;
    int line = 0;
    char character = ' ';
};

// Walks the phrase: each character takes the next column; a "*" takes no
// tile and starts the next line at column 1.
std::vector<TileSpot> phrase_walk(std::string_view phrase);

// The text column that centres a text on the 40-column row.
int centred_column(std::string_view text);

}  // namespace quibblo
