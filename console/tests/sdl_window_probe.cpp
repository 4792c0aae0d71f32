// The window's probe programs, started by the executable's name:
// sdl_window_probe or sdl_machine_probe.
#include "sdl_probe_program.h"

int main(int argc, char** argv) {
    return console::run_built_in_programs(console::testing::probe_programs(), argc, argv);
}
