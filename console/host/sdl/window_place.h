// Where the window is on the desktop.
#pragma once

#include <session/settings.h>

namespace console {

// Its place when not fullscreen, and whether it is.
struct WindowPlace : WindowMemory::Place {
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

}  // namespace console
