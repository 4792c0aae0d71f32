// The window's state file: what the user last chose in the window (scaler,
// sound, size and place, fullscreen), kept from one session to the next in
// $XDG_STATE_HOME/pellanorvixam/window.conf (by default under
// ~/.local/state). A file of its own, not the settings file, so that the
// user's hand-written settings are never rewritten.
#pragma once

#include <session/settings.h>

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Empty without a home.
std::string window_memory_path();

// "name = value" lines, as window_memory_text writes them; a line that is
// not one of them is passed over (the window writes the file anew).
WindowMemory parse_window_memory(std::string_view text);
std::string window_memory_text(const WindowMemory& memory);

// The file's memory; none when there is no file. A file that cannot be read
// is a warning.
WindowMemory read_window_memory(std::vector<std::string>& warnings);
// What the window remembered, taken as the settings of this run; the
// settings keep it too, for the window to write back with what changes.
void apply_window_memory(Settings& settings, const WindowMemory& memory);
// Written whole or not at all, its folders made when missing; throws
// std::runtime_error with the reason.
void write_window_memory(const WindowMemory& memory);

}  // namespace console
