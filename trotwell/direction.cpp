/*
 * Steps through the frames in a circle, in either direction.
 */
#include "direction.h"

#include <utility>

namespace trotwell {

int next_frame(const Direction& direction, int shown) {
    // Backward through frames 1 to 8, first is 8 and last is 1: 5 leads to 4, and 1 to 8.
    return shown == direction.last_frame ? direction.first_frame : shown + direction.step;
}

void play_backward(Direction& direction) {
    if (direction.step != -1) {
        direction.step = -1;
        std::swap(direction.first_frame, direction.last_frame);
    }
}

void play_forward(Direction& direction) {
    if (direction.step != 1) {
        direction.step = 1;
        std::swap(direction.first_frame, direction.last_frame);
    }
}

}  // namespace trotwell
