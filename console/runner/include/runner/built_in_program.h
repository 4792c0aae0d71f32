// The programs of the executable that holds them all, and its main.
#pragma once

#include <console/program.h>
#include <machine/program.h>

#include <functional>
#include <optional>
#include <span>

namespace console {

// A console or a machine program; either converts, so that a table of the
// programs can list both kinds.
struct BuiltInProgram {
    BuiltInProgram(const ConsoleProgram& program)  // NOLINT(google-explicit-constructor)
        : info(program.info), run(program.run), command(program.command) {}
    BuiltInProgram(const MachineProgram& program)  // NOLINT(google-explicit-constructor)
        : info(program.info), machine_run(program.run) {}

    ProgramInfo info;
    ProgramRun run;                 // a console program, or
    MachineProgramRun machine_run;  // a machine program
    std::function<std::optional<int>(int argc, char** argv)> command;
};

// Runs the program its name names (it is started through a link of that
// name), else the one its first argument names, else the first of the list
// (the menu). A program started in another's place runs in the same process
// and window. The exit code of a machine program becomes the process's exit
// status; the host's own statuses (2 fatal report, 3 script ended, 4 time
// limit) keep their meaning.
int run_built_in_programs(std::span<const BuiltInProgram> programs, int argc, char** argv);

// The main of a console program in an executable of its own (the project's
// tools that draw with the console services).
int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run);

}  // namespace console
