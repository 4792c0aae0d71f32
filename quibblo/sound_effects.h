// Every sound of the game; each is silent while the sound option is off.
#pragma once

#include "game_state.h"

#include <console/console.h>

namespace quibblo {

// A key that is not allowed.
void beep(console::Console& console, const Options& options);
// Lost turn, letter not found, wrong solve, a vowel bought too early.
void buzz(console::Console& console, const Options& options);
// Each tile uncovered, a free spin won, a right solve; plays on in the
// background.
void ding(console::Console& console, const Options& options);
void bankrupt_tune(console::Console& console, const Options& options);
// The turn menu while only vowels are hidden.
void vowel_alarm(console::Console& console, const Options& options);
// Each column of a tile wipe.
void click(console::Console& console, const Options& options);
// The spin's pointer turning at an end of the wheel.
void bounce_click(console::Console& console, const Options& options);
// The spin's pointer tip under a divider: started before the step's pause,
// stopped after it.
void divider_tick(console::Console& console, const Options& options);
void divider_tick_stop(console::Console& console, const Options& options);
// Each picture line of the title animation, with its pause; without sound
// there is no pause either.
void title_sweep(console::Console& console, const Options& options, int line);

}  // namespace quibblo
