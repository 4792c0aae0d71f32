// The web host (Emscripten): the screen in the page's canvas, the PC
// keyboard from the browser's key events, the clock from performance.now().
// Waiting gives the browser its thread back (Asyncify).
#pragma once

#include <host/host.h>
#include <host/key_script.h>

#include <memory>

namespace console {

class Session;

// A key script runs on the headless runs' virtual clock; its snapshots are
// kept as the page's frames (Module.pvFrames), and so is its end ("end").
std::unique_ptr<Host> make_web_host(const Session& session, std::vector<ScriptItem> script,
                                    ScriptTyping::SnapFunction);

}  // namespace console
