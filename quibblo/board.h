// The puzzle board: the tiles of the hidden phrase under the category line,
// and the line of available letters.
#pragma once

#include "board_layout.h"
#include "game_state.h"

#include <console/console.h>

namespace quibblo {

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The top left corner of a tile.
PixelPoint tile_corner(const TileSpot& spot);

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
