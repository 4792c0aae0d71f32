// The "(A)djust" dialogue: sound, fast spin, wheel shuffle and colours.
#pragma once

#include "game_state.h"

#include <console/console.h>

namespace quibblo {

// One step of the colour cycle: the palette flips, and after palette 1 the
// background moves on (15 back to 0).
void next_colours(Options& options);

// The graphics mode's background colour and palette from the options.
void apply_colours(console::Console& console, const Options& options);

void adjust_options(console::Console& console, Options& options);

}  // namespace quibblo
