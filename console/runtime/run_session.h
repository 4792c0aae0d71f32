// One run of a program with the given settings, as main runs it; tests call
// it in-process with headless settings.
#pragma once

#include "settings.h"

#include <console/program.h>

#include <functional>
#include <string>

namespace console {

class Host;
class Pc;
class Session;

// What runs on the PC, the console or the machine services in front of it;
// it returns the program's exit code.
using ProgramBody = std::function<int(Pc&, Host&, Session&)>;
ProgramBody console_program(ProgramRun run);
ProgramBody machine_program(MachineProgramRun run);

struct RunHooks {
    // Sets the machine up before the program starts (tests).
    std::function<void(Pc&)> prepare;
    // Sees the machine as the run leaves it, before the outputs are written.
    std::function<void(const Pc&)> at_end;
    // In the window, the program to start when this one ends without
    // starting one: the menu that started it.
    std::string return_to;
};

// Returns the exit status. A program started in the program's place is
// started only by the window host; a headless run records it in the trace.
int run_session(const ProgramInfo& info, Settings settings, const ProgramBody& body,
                const RunHooks& hooks = {});

}  // namespace console
