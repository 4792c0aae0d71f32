// The window's icon: the program's 64-pixel icon of the hicolor theme, beside
// the project's data directory (share/icons next to share/pellanorvixam, or
// icons/ next to data/ in the build tree).
#pragma once

#include <SDL.h>

#include <string_view>

namespace console {

// Leaves the window without an icon when the program has none.
void set_window_icon(SDL_Window* window, std::string_view program_name);

}  // namespace console
