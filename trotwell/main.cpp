/*
 * Hands the program's names and its run function to the console library, whose result becomes the
 * exit code.
 */
#include <console/program.h>

#include "trotwell.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"trotwell", "Z44 Sampler",
                                               "The animation sampler Z44 Sampler"};
    return console::run_machine_program(info, argc, argv, trotwell::run);
}
