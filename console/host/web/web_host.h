// The web host (Emscripten): the screen in the page's canvas, the PC
// keyboard from the browser's key events, the clock from performance.now().
// Waiting gives the browser its thread back (Asyncify).
#pragma once

#include "../host.h"
#include "../key_script.h"

#include <memory>

namespace console {

class Session;

std::unique_ptr<Host> make_web_host(const Session& session, std::vector<ScriptItem> script,
                                    ScriptTyping::SnapFunction snap);

}  // namespace console
