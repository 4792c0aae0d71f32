// Z44 Sampler: a trotting horse from TROTWELL.PIC played on the 320 by 200
// screen with its own fast timer, its speed and direction under the keys,
// and an order form printed while it plays.
#pragma once

#include <machine/machine.h>
#include <machine/program.h>

namespace trotwell {

// The whole program: gives the exit code, 1 after any error report.
int run(console::Machine& machine);

// The program as the magazine's executable starts it: its name, help and run.
const console::MachineProgram& built_in_program();

}  // namespace trotwell
