/*
 * Hands the command line and cragmire::run to the console library, whose result becomes the exit
 * status.
 */
#include <console/program.h>

#include "cragmire.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"cragmire", "Cragscape",
                                               "The fractal landscape program Cragscape"};
    return console::run_program(info, argc, argv, cragmire::run);
}
