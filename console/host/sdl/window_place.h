// Where the window is on the desktop.
#pragma once

namespace console {

struct WindowPlace {
    int x = 0;  // of the window when not fullscreen
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

}  // namespace console
