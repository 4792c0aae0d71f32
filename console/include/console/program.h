// The main of every program: reads the settings, runs the program on the
// window or headless host, then the programs started in its place, writes
// the run's outputs and exits.
#pragma once

#include <console/console.h>
#include <console/machine.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace console {

struct ProgramInfo {
    std::string_view name;     // executable name, "quibblo"
    std::string_view title;    // shown in the window's title, "LEXORAMA"
    std::string_view summary;  // one line for --help
    // The rest of --help before the common options: paragraphs, then
    // sections such as "Keys:" and "Examples:" with indented lines.
    // The manual page is made from --help.
    std::string_view help = {};
    // Indented lines of the files the program reads or writes, and of its
    // own exit statuses ("  1  ..."): --help lists them with the settings
    // file and the statuses of every program.
    std::string_view files = {};
    std::string_view exit_statuses = {};
};

// A program on the console services.
using ProgramRun = std::function<void(Console&)>;
// A program on the machine services; it returns its exit code.
using MachineProgramRun = std::function<int(Machine&)>;

int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run);
// The exit code becomes the process's exit status; the host's own statuses
// (2 fatal report, 3 script ended, 4 time limit) keep their meaning.
int run_machine_program(const ProgramInfo& info, int argc, char** argv, MachineProgramRun run);

// A program of the executable that holds them all.
struct BuiltInProgram {
    ProgramInfo info;
    ProgramRun run = {};                 // a console program, or
    MachineProgramRun machine_run = {};  // a machine program
    // Command lines that do not open the screen (the puzzle maker's scripted
    // commands): their exit status, or nothing for a run on the screen.
    std::function<std::optional<int>(int argc, char** argv)> command = {};
};

// The main of that executable: runs the program its name names (it is
// started through a link of that name), else the one its first argument
// names, else the first of the list (the menu). A program started in
// another's place runs in the same process and window.
int run_built_in_programs(std::span<const BuiltInProgram* const> programs, int argc, char** argv);

}  // namespace console
