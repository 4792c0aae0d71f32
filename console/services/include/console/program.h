// A program on the console services, as the magazine's executable holds it.
#pragma once

#include <console/console.h>
#include <session/program_info.h>

#include <functional>
#include <optional>

namespace console {

using ProgramRun = std::function<void(Console&)>;

struct ConsoleProgram {
    ProgramInfo info;
    ProgramRun run;
    // Command lines that do not open the screen (the puzzle maker's scripted
    // commands): their exit status, or nothing for a run on the screen.
    std::function<std::optional<int>(int argc, char** argv)> command = {};
};

}  // namespace console
