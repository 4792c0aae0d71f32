// A small program for the window's tests and measurements: draws a known
// picture in each screen mode and answers keys.
#pragma once

#include <runner/built_in_program.h>

#include <span>

namespace console::testing {

inline constexpr ProgramInfo probe_info{"sdl_window_probe", "WINDOW PROBE",
                                        "Draws test pictures and answers keys"};

// Keys: c, t, f, e change the mode (320 x 200, 80 and 40 columns, 640 x 350);
// l reads a line; a animates until a key; b beeps, m plays music in the
// background; d switches the display off; s starts the probe in its place;
// h does so as many times as the probe's argument says, then ends; q ends.
// Any other key is written on the last row.
void probe_run(Console& console);

inline constexpr ProgramInfo machine_probe_info{"sdl_machine_probe", "MACHINE PROBE",
                                                "Animates on its own timer and answers keys"};
// Runs the timer at 2048 and animates a frame every 29 ticks while it polls
// the keyboard in a busy loop (sdl_machine_probe.cpp).
int machine_probe_run(Machine& machine);

// Both probes, as one executable holds them: its name says which starts.
std::span<const BuiltInProgram> probe_programs();

}  // namespace console::testing
