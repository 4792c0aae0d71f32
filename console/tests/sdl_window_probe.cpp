/*
 * Passes the shared probe program to run_program and returns its result.
 */
#include "sdl_probe_program.h"

int main(int argc, char** argv) {
    return console::run_program(console::testing::probe_info, argc, argv,
                                console::testing::probe_run);
}
