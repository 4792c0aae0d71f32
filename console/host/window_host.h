// The window host (SDL2): the screen in a window, the PC keyboard and the
// speaker's sound.
#pragma once

#include "host.h"
#include "key_script.h"

#include <memory>

namespace console {

class Session;

// Throws FatalError when no window can be opened.
std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap);

}  // namespace console
