// LEXORAMA, the word-puzzle game: one to four players spin a prize wheel,
// call consonants, buy vowels and solve hidden phrases.
#pragma once

#include <console/console.h>
#include <console/program.h>

namespace quibblo {

// The whole program: start-up, title, players, and round after round until
// the players leave (NAVIHOME then starts) or the display adapter refuses.
void run(console::Console& console);

// The program as the magazine's executable starts it: its name, help and run.
const console::ConsoleProgram& built_in_program();

}  // namespace quibblo
