// The main of every program: reads the settings, runs the program on the
// window or headless host, writes the run's outputs, and exits or starts
// the program named at its end.
#pragma once

#include <console/console.h>
#include <console/machine.h>

#include <functional>
#include <string_view>

namespace console {

struct ProgramInfo {
    std::string_view name;     // executable name, "quibblo"
    std::string_view title;    // shown in the window's title, "LEXORAMA"
    std::string_view summary;  // one line for --help
    // The rest of --help before the common options: paragraphs, then
    // sections such as "Keys:", "Files:", "Examples:" with indented lines.
    // The manual page is made from --help.
    std::string_view help = {};
};

// A program on the console services.
using ProgramRun = std::function<void(Console&)>;
// A program on the machine services; it returns its exit code.
using MachineProgramRun = std::function<int(Machine&)>;

int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run);
// The exit code becomes the process's exit status; the host's own statuses
// (2 fatal report, 3 script ended, 4 time limit) keep their meaning.
int run_machine_program(const ProgramInfo& info, int argc, char** argv, MachineProgramRun run);

}  // namespace console
