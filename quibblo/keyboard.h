// The game's ways of taking keys.
#pragma once

#include "game_state.h"

#include <console/console.h>

namespace quibblo {

// Empties the type-ahead buffer: its head pointer set to its tail.
void flush_keyboard(console::Console& console);

// Waits for a key and upper-cases it (see upper_key).
char wait_upper_key(console::Console& console);

enum class OtherKeys { beep, ignore };

// Waits for keys until one is "Y" or "N" (either case); true for "Y".
bool wait_yes_no(console::Console& console, const Options& options, OtherKeys other_keys);

}  // namespace quibblo
