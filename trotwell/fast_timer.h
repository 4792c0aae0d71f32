// The fast timer: interrupt 08h taken over and timer channel 0 run at 32
// times its standard rate while the sampler runs.
#pragma once

#include "sampler.h"

namespace trotwell {

// Takes over interrupt 08h; the handler switches the timer to the fast
// rate at its first interrupt.
void install_fast_timer(Sampler& sampler);
// The standard rate and the previous handler again.
void restore_timer(Sampler& sampler);
// Once, before the first frame: the tick routine gets the frame delay.
void start_pacing(Sampler& sampler);

}  // namespace trotwell
