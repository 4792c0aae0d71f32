// The animation loop: draw a frame, wait for the next one while keys are
// dispatched and the order form is printed, move on by the step.
#pragma once

#include "sampler.h"

namespace trotwell {

// Runs until ESC or an error.
void run_animation(Sampler& sampler);

// Returns when the next frame is due, when the quit flag is set, or at once
// after a key that is not recognised (which erases the message row).
void wait_for_next_frame(Sampler& sampler);

// The effect of one key: whether it was recognised.
bool dispatch_key(Sampler& sampler, console::BiosKey key);

}  // namespace trotwell
