// The scoreboard at the bottom of the screen: names, round scores, banks,
// free-spin tokens and the current player's box.
#pragma once

#include "game_state.h"

#include <console/console.h>

#include <string>

namespace quibblo {

// A score right-aligned in 7 characters with a thousands comma: " 12,500".
std::string score_text(float score);

// Blanks the scoreboard area.
void clear_scoreboard(console::Console& console);

void draw_scoreboard(console::Console& console, const GameState& game);

}  // namespace quibblo
