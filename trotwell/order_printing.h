// The order form on the machine's printer ports, with its messages on the
// message row.
#pragma once

#include "sampler.h"

namespace trotwell {

// Looks for a ready printer on port 0, then port 1.
void check_printer(Sampler& sampler);
// RETURN: starts a form unless one is being printed or no printer is ready.
void start_printing(Sampler& sampler);
// Called on every pass of the wait between two frames.
void run_print_step(Sampler& sampler);

}  // namespace trotwell
