// The main of every program: reads the settings, runs the program on the
// window or headless host, writes the run's outputs, and exits or starts
// the program named at its end.
#pragma once

#include <console/console.h>

#include <string_view>

namespace console {

struct ProgramInfo {
    std::string_view name;     // executable name, "quibblo"
    std::string_view title;    // shown in the window's title, "LEXORAMA"
    std::string_view summary;  // one line for --help
};

using ProgramRun = void (*)(Console&);

int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run);

}  // namespace console
