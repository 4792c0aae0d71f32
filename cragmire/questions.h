// The questions before each picture: which display, how many levels, which
// seed.
#pragma once

#include "drawing_state.h"

#include <console/console.h>

namespace cragmire {

// The enhanced display when the machine reports an EGA with an enhanced
// colour monitor and the user answers "Y"; otherwise the standard one.
Display ask_display(console::Console& console);

// Waits for a digit 1 to 7; other keys are ignored.
int ask_levels(console::Console& console);

// The seed typed; 0 or an empty line gives a random seed in [0, 10).
float ask_seed(console::Console& console);

}  // namespace cragmire
