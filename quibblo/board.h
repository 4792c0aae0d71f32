// The puzzle board: the tiles of the hidden phrase under the category line,
// and the line of available letters.
#pragma once

#include "game_state.h"

#include <console/console.h>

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

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The top left corner of a tile.
PixelPoint tile_corner(const TileSpot& spot);

// The text column that centres a text on the 40-column row.
int centred_column(std::string_view text);

// Makes the blank tile and the 26 letter tiles, drawing them with the
// display output switched off; leaves the screen cleared.
void build_tiles(console::Console& console, Images& images);

// The category line and a blank tile for every character but a blank.
void draw_board(console::Console& console, const GameState& game);

void show_available_letters(console::Console& console, const GameState& game);

// Wipes and uncovers every tile of the letter (a capital), with a ding and
// clicks; returns how many there were.
int uncover_letter(console::Console& console, const GameState& game, char letter);

// The letter leaves the line of available letters.
void mark_letter_used(console::Console& console, GameState& game, char letter);

// Every letter A to Z of the phrase on its tile at once, without sound.
void uncover_phrase(console::Console& console, const GameState& game);

}  // namespace quibblo
