// Cragscape: fractal landscapes from a number of levels and a seed, drawn
// on the enhanced or the standard display.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace cragmire {

// The title, then pictures until Escape at the final prompt starts the menu.
void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace cragmire
