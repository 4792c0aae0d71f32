// Glyphorama: shows the clip-art library named on the command line, nine
// graphics to a page, and returns to the menu.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace glyphory {

// The titles, the library line and the pages; returns when the library is
// exhausted or Escape is pressed at a page pause, still in graphics mode.
void view_library(console::Console& console);

// Views the library, then starts the menu in its place.
void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace glyphory
