// One run with the given settings, as main runs it: the first program and
// every program started in its place, on one host; tests call it in-process
// with headless settings.
#pragma once

#include <machine/dos_setup.h>
#include <session/settings.h>

#include <runner/built_in_program.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace console {

class Host;
class Pc;
class Session;

// What runs on the PC, the console or the machine services in front of it;
// it returns the program's exit code.
using ProgramBody = std::function<int(Pc&, Host&, Session&)>;
ProgramBody console_program(ProgramRun run);
// dos: what the operating system answers (tests make it fail).
ProgramBody machine_program(MachineProgramRun run, const DosSetup& dos = {});

struct SessionProgram {
    ProgramInfo info;
    ProgramBody body;
    // A machine program hands control back to the program that started it
    // when it ends.
    bool returns_to_starter = false;
};
SessionProgram session_program(const BuiltInProgram& program);
// The program of that name, without regard to case; null when none is.
const BuiltInProgram* find_built_in(std::span<const BuiltInProgram> programs,
                                    std::string_view name);

struct RunHooks {
    // Sets the machine of the first program up before it starts (tests).
    std::function<void(Pc&)> prepare;
    // Sees the machine as the run leaves it, before the outputs are written.
    std::function<void(const Pc&)> at_end;
    // The program that started the first one in its place from another
    // process, to start when it ends without starting one.
    std::string return_to;
    // The programs built into the executable, by name without regard to
    // case: a program started in another's place runs in the same run.
    std::function<std::optional<SessionProgram>(std::string_view name)> built_in;
};
// Hooks whose programs built in are these.
RunHooks built_in_hooks(std::span<const BuiltInProgram> programs);

// Returns the exit status. In the window, and headless with --session, a
// program started in another's place runs next on the same host, printers,
// sound, trace and key script; headless without it, the start is recorded
// in the trace and ends the run. A program not built in replaces the
// process once the outputs are written.
int run_session(const SessionProgram& first, Settings settings, const RunHooks& hooks = {});

}  // namespace console
