/*
 * Starts the command line when the first argument asks for it, and the screen program otherwise.
 */
#include <console/program.h>

#include "commands.h"
#include "puzlmakr.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1 && puzlmakr::is_command(argv[1])) {
        // The program's own name is left out, so the command is arguments[0].
        return puzlmakr::run_command({argv + 1, argv + argc}, std::cout, std::cerr);
    }
    static constexpr console::ProgramInfo info{"puzlmakr", "PUZLMAKR",
                                               "The puzzle maker of LEXORAMA"};
    return console::run_program(info, argc, argv, puzlmakr::run);
}
