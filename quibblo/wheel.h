// The prize wheel: a strip of 19 segments across the top of the screen with
// a pointer under it that a spin sends bouncing along.
#pragma once

#include "game_state.h"
#include "puzzle_library.h"

#include <console/console.h>

#include <string>

namespace quibblo {

// Swaps random pairs of segments, a random number (1 to 100) of times.
void shuffle_wheel(std::array<float, wheel_segments>& wheel, const RandomSource& random);

// "Bank", "Free", "Lose" or the amount's digits.
std::string segment_label(float value);

// The segment (1..19) above the tip of a pointer drawn at x.
int segment_under_pointer(int pointer_x);

// How a spin runs: its steps (100 to 999), and how much each divider the tip
// passes lengthens the pause of every following step.
struct SpinPlan {
    int steps = 0;
    float slow_down = 0;
};
SpinPlan plan_spin(float random);

// One step of the pointer, turning it round beyond either end of the wheel;
// true when it turned.
bool step_pointer(int& pointer_x, int& direction);

// At a round start on a cleared screen: the shuffle when the option asks for
// it, the wheel, the pointer, and the whole alphabet of available letters.
void set_up_wheel(console::Console& console, GameState& game);

// Moves the pointer until the spin ends.
void spin(console::Console& console, GameState& game);

// Saves the segment's picture and shows it inverted.
void highlight_segment(console::Console& console, GameState& game, int segment);

// Puts the picture of the last spin's segment back, once there was a spin.
void restore_segment(console::Console& console, const GameState& game);

}  // namespace quibblo
