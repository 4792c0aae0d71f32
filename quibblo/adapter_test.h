// The display-adapter test that comes before any mode change.
#pragma once

#include "game_state.h"

#include <console/console.h>

namespace quibblo {

// Goes on at once on a colour adapter. A monochrome adapter ends the
// program with a message; any other adapter asks whether the player has a
// colour adapter all the same, and "N" ends the program.
void test_display_adapter(console::Console& console, const Options& options);

}  // namespace quibblo
