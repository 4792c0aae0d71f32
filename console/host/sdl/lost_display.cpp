#include "lost_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <string_view>

namespace console {

namespace {

std::atomic<bool> lost{false};
Display* watched = nullptr;
int (*sync_display)(Display*, Bool) = nullptr;

// Xlib calls this in the middle of whatever call found the connection
// broken, so nothing may unwind through it: the loss is recorded, and the
// window host reports it at its next look at the display.
int broken_connection(Display*) {
    lost = true;
    return 0;
}

// Instead of Xlib's exit: the call returns, and the connection is dead
// from then on.
void stay_after_broken_connection(Display*, void*) {}

// A request the server refused, such as one for a window already gone as
// the program ends, is no reason to end the program: Xlib's own handler
// would exit with status 1.
int refused_request(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void watch_for_lost_display(SDL_Window* window) {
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
    using ExitHandler = void (*)(Display*, void*);
    using SetExitHandler = void (*)(Display*, ExitHandler, void*);
    auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
    auto set_exit = reinterpret_cast<SetExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (set && set_exit && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        set(broken_connection);
        set_exit(info.info.x11.display, stay_after_broken_connection, nullptr);
        watched = info.info.x11.display;
        sync_display = reinterpret_cast<decltype(sync_display)>(dlsym(x11, "XSync"));
    }
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set_error = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
        set_error(refused_request);
    }
    dlclose(x11);
}

void check_display() {
    if (watched && sync_display && !lost) {
        sync_display(watched, False);
    }
}

bool display_lost() {
    return lost;
}

}  // namespace console
