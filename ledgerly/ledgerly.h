// The household finance forecaster LEDGERSCOPE.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace ledgerly {

// Cycles of title screen, tenure and filing-status questions and table
// screen until the user quits; then the menu program starts.
void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace ledgerly
