// The window host (SDL2): the screen in a window, the PC keyboard and the
// speaker's sound.
#pragma once

#include "host.h"
#include "key_script.h"

#include <memory>
#include <optional>
#include <string_view>

namespace console {

class Session;

// The window's own keys, which never reach the program: shown by Ctrl+F1 and
// in every program's help.
constexpr std::string_view window_keys_help =
    "  Ctrl+F1     this list of the window keys\n"
    "  Alt+Enter   fullscreen or back\n"
    "  Ctrl+F5     screenshot (PNG in the capture folder)\n"
    "  Ctrl+F6     start or stop recording the keys typed\n"
    "  Ctrl+F7     start or stop an animated capture (GIF in the capture folder)\n"
    "  Ctrl+Shift+F7  start or stop a video with sound (MP4 in the capture folder)\n"
    "  Ctrl+F8     sound off or on\n"
    "  Ctrl+F9     pause or resume the program\n"
    "  Ctrl+F10    next scaler: sharp, integer, smooth, crt\n"
    "  Ctrl+F11    volume down\n"
    "  Ctrl+F12    volume up\n";

// Throws FatalError when no window can be opened. The run's time of day at
// its start is the clock's unless a recording gives it.
std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap,
                                       std::optional<double> start_time_of_day);

}  // namespace console
