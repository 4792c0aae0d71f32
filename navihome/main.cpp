/*
 * Passes the command line and navihome::run to the console library, whose result becomes the exit
 * status.
 */
#include <console/program.h>

#include "navihome.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"navihome", "Pellanorvixam",
                                               "The menu of the magazine Pellanorvixam"};
    return console::run_program(info, argc, argv, navihome::run);
}
