// PUZLMAKR, the puzzle maker of LEXORAMA: lists, adds, changes, deletes,
// moves and finds the puzzles of its library and saves it.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace puzlmakr {

// The screens, on the library named on the command line or the PUZZLES.TXT
// that LEXORAMA would load. Ends when the user leaves; starts nothing.
void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace puzlmakr
