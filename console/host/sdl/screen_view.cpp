#include "screen_view.h"

#include <host/program_end.h>
#include <scaling/screen_geometry.h>
#include "lost_display.h"
#include "quiet_standard_error.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

namespace console {

namespace {

constexpr int smallest_window_width_px = 160;
constexpr int smallest_window_height_px = 120;

[[noreturn]] void cannot_open(std::string_view reason) {
    throw FatalError{"cannot open the window (" + std::string(reason) +
                     "); --headless runs without one"};
}

// Without a graphics processor (no DRI device) or on a virtual X server
// (Xvfb names its only output "screen"), OpenGL is Mesa's software
// rasteriser: about 100 MB more memory and a slower start, and it scales no
// faster than the processor drawing straight into the window. The variable
// SDL_RENDER_DRIVER decides when set ("software" for the processor).
bool draw_on_processor() {
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER")) {
        return std::string_view(driver) == "software";
    }
    const char* name = SDL_GetDisplayName(0);
    const bool virtual_display = name && std::string_view(name) == "screen";
    std::error_code error;
    return virtual_display || !std::filesystem::exists("/dev/dri", error);
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when no
// display answers; they are taken only when asked for by SDL_VIDEODRIVER.
bool on_a_screen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        return false;
    }
    const std::string_view name(driver);
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return (name != "offscreen" && name != "dummy") || (wanted && name == wanted);
}

// A display that is named but does not answer is most often an X server
// resetting because its last client left, as the program that handed over
// its place just did: it answers again within moments.
constexpr auto display_retry_interval = std::chrono::milliseconds(20);
constexpr auto display_patience = std::chrono::seconds(5);

bool display_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

// Starts SDL's video on a display that shows the window, waiting a little
// for a named display that does not answer yet.
void start_video() {
    const auto give_up = std::chrono::steady_clock::now() + display_patience;
    while (true) {
        int failed = 0;
        {
            const QuietStandardError quiet;
            failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        if (failed == 0 && on_a_screen()) {
            return;
        }
        const std::string reason = failed != 0 ? SDL_GetError() : "no display";
        if (failed == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        if (!display_named() || std::chrono::steady_clock::now() >= give_up) {
            cannot_open(reason);
        }
        std::this_thread::sleep_for(display_retry_interval);
    }
}

bool on_some_display(const WindowPlace& place) {
    const int centre_x = place.x + place.width / 2;
    const int centre_y = place.y + place.height / 2;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && centre_x >= bounds.x &&
            centre_x < bounds.x + bounds.w && centre_y >= bounds.y &&
            centre_y < bounds.y + bounds.h) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScreenView::ScreenView(const std::string& title, std::optional<WindowPlace> place, int scale,
                       bool fullscreen, Scaler scaler, bool aspect) {
    start_video();
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    if (place && !on_some_display(*place)) {
        place->x = desktop.x + (desktop.w - place->width) / 2;
        place->y = desktop.y + (desktop.h - place->height) / 2;
    }
    if (!place) {
        const WindowSize size = first_window_size(scale, desktop.w, desktop.h);
        place = WindowPlace{{desktop.x + (desktop.w - size.width) / 2,
                             desktop.y + (desktop.h - size.height) / 2, size.width, size.height},
                            fullscreen};
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place->fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ =
        SDL_CreateWindow(title.c_str(), place->x, place->y, place->width, place->height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        cannot_open(SDL_GetError());
    }
    watch_for_lost_display(window_);
    SDL_SetWindowMinimumSize(window_, smallest_window_width_px, smallest_window_height_px);
    input_.emplace(window_);
    if (!draw_on_processor()) {
        drawer_ = make_renderer_drawer(window_);
    }
    if (!drawer_) {
        // The window's pixels in the X server's shared memory, not behind
        // an OpenGL texture.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        drawer_ = make_surface_drawer(window_);
    }
    drawer_->set_scaler(scaler, aspect);
    windowed_ = {*place, false};
    window_changed();
    redraw();
}

ScreenView::~ScreenView() {
    if (display_lost() || destroyed_) {
        // SDL would wait for the gone server's answer forever to close the
        // window, or have the server refuse to destroy it again, which
        // Xlib's handler, back by then, ends with status 1. The run has been
        // reported by now: the process ends here.
        std::fflush(nullptr);
        std::_Exit(exit_status::fatal_error);
    }
    drawer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ScreenView::toggle_fullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_changed();
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    redraw();
}

void ScreenView::window_changed() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlace ScreenView::place() const {
    WindowPlace place = windowed_;
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!place.fullscreen) {
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        SDL_GetWindowSize(window_, &place.width, &place.height);
    }
    return place;
}

}  // namespace console
