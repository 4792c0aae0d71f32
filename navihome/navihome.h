// The magazine's menu: lists the programs of this issue and starts the one
// chosen in its own place.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace navihome {

void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace navihome
