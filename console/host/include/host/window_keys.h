// The window's own keys, which never reach the program.
#pragma once

#include <string_view>

namespace console {

// Shown by Ctrl+F1 and in every program's help.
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

}  // namespace console
