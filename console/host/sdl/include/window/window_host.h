// The window host (SDL2): the screen in a window, the PC keyboard and the
// speaker's sound.
#pragma once

#include <host/host.h>
#include <host/key_script.h>

#include <memory>
#include <optional>

namespace console {

class Session;

// Throws FatalError when no window can be opened. The run's time of day at
// its start is the clock's unless a recording gives it.
std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap,
                                       std::optional<double> start_time_of_day);

}  // namespace console
