// The direction of play: the animation runs from the first to the last
// frame by the step and then starts again at the first.
#pragma once

namespace trotwell {

struct Direction {
    int first_frame = 1;
    int last_frame = 1;
    int step = 1;  // +1 forward, -1 backward
};

// The frame after the one just shown.
int next_frame(const Direction& direction, int shown);

// MINUS and PLUS: reversing swaps the first and last frames, so play turns
// at the frame on the screen; asking for the direction already set does
// nothing.
void play_backward(Direction& direction);
void play_forward(Direction& direction);

}  // namespace trotwell
