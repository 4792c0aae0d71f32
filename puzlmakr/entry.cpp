/*
 * Describes the maker as a console program: a command in the first argument is carried out by
 * run_command, and nullopt is returned for everything else.
 */
#include <console/program.h>

#include "commands.h"
#include "puzlmakr.h"

#include <iostream>

namespace puzlmakr {

const console::ConsoleProgram& built_in_program() {
    static const console::ConsoleProgram program{
        {"puzlmakr", "PUZLMAKR", "The puzzle maker of LEXORAMA"},
        run,
        [](int argc, char** argv) -> std::optional<int> {
            if (argc > 1 && is_command(argv[1])) {
                // argv[0] is left out, so the command's name comes first.
                return run_command({argv + 1, argv + argc}, std::cout, std::cerr);
            }
            return std::nullopt;
        }};
    return program;
}

}  // namespace puzlmakr
