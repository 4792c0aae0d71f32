/*
 * Hands the program's name, help text and run function to the console launcher, whose status
 * becomes the exit code.
 */
#include <console/program.h>

#include "ledgerly.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"ledgerly", "LEDGERSCOPE",
                                               "The household finance forecaster LEDGERSCOPE"};
    return console::run_program(info, argc, argv, ledgerly::run);
}
