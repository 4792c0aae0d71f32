// One run of a program with the given settings, as main runs it; tests call
// it in-process with headless settings.
#pragma once

#include "settings.h"

#include <console/program.h>

#include <functional>

namespace console {

// Returns the exit status. A program started in the program's place is
// started only by the window host; a headless run records it in the trace.
// at_end sees the machine as the run leaves it, before the outputs are
// written.
class Pc;
int run_session(const ProgramInfo& info, Settings settings, ProgramRun run,
                const std::function<void(const Pc&)>& at_end = {});

}  // namespace console
