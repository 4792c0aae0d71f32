#include "lost_display.h"

#include "../program_end.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace console {

namespace {

std::atomic<bool> lost{false};

int broken_connection(Display*) {
    if (lost.exchange(true)) {
        // Broken again while the run reports it: nothing more to say.
        std::_Exit(exit_status::fatal_error);
    }
    throw FatalError{"lost the connection to the display"};
}

// A request the server refused, such as one for a window already gone as
// the program ends, is no reason to end the program: Xlib's own handler
// would exit with status 1.
int refused_request(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void watch_for_lost_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") {
        return;
    }
    // The X library SDL loaded, not one of our own.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) {
        return;
    }
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
        set(broken_connection);
    }
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
        set(refused_request);
    }
    dlclose(x11);
}

bool display_lost() {
    return lost;
}

}  // namespace console
