#include "display_input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

namespace console {

namespace {

// XEventsQueued's modes: read nothing; send what is held, take in what the
// connection has.
constexpr int queued_already = 0;
constexpr int queued_after_flush = 2;

}  // namespace

DisplayInput::DisplayInput(SDL_Window* window) : window_(window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // The X library SDL loaded, not one of our own.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) {
        return;
    }
    using ConnectionNumber = int (*)(void* display);
    const auto connection_number =
        reinterpret_cast<ConnectionNumber>(dlsym(x11, "XConnectionNumber"));
    events_queued_ = reinterpret_cast<EventsQueued>(dlsym(x11, "XEventsQueued"));
    dlclose(x11);
    if (connection_number && events_queued_) {
        display_ = info.info.x11.display;
        connection_ = connection_number(display_);
    }
}

bool DisplayInput::waiting() const {
    if (connection_ < 0) {
        return true;
    }
    // Events Xlib has already read no longer show on the connection, so poll alone would miss
    // them.
    if (events_queued_(display_, queued_already) > 0) {
        return true;
    }
    pollfd connection{connection_, POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
}

bool DisplayInput::destroys_window(const SDL_Event& event) const {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window_, &info) && x.xdestroywindow.window == info.info.x11.window;
}

void DisplayInput::wait_for(int timeout_ms, int other_descriptor) const {
    // Events can wait below Xlib's queue, read from the connection with the
    // replies of SDL's last requests, where the connection shows nothing.
    if (events_queued_(display_, queued_after_flush) > 0) {
        return;
    }
    pollfd descriptors[] = {{connection_, POLLIN, 0}, {other_descriptor, POLLIN, 0}};
    poll(descriptors, 2, timeout_ms);
}

}  // namespace console
