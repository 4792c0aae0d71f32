/*
 * Hands quibblo::run and the program's name and title to the console library, whose result becomes
 * the exit status.
 */
#include <console/program.h>

#include "quibblo.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"quibblo", "LEXORAMA",
                                               "The word-puzzle game LEXORAMA"};
    return console::run_program(info, argc, argv, quibblo::run);
}
