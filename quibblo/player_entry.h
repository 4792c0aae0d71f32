// The number of players and their names, asked on the welcome screen.
#pragma once

#include "game_state.h"

#include <console/console.h>

namespace quibblo {

inline constexpr std::size_t name_length_max = 7;

void enter_players(console::Console& console, GameState& game);

}  // namespace quibblo
