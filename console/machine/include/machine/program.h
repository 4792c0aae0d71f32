// A program on the machine services, as the magazine's executable holds it.
#pragma once

#include <machine/machine.h>
#include <session/program_info.h>

#include <functional>

namespace console {

// It returns its exit code.
using MachineProgramRun = std::function<int(Machine&)>;

struct MachineProgram {
    ProgramInfo info;
    MachineProgramRun run;
};

}  // namespace console
