// The window that shows the emulated screen: 4:3 (or square pixels),
// letterboxed, scaled by the scaler chosen, resizable, fullscreen on the
// desktop's resolution.
#pragma once

#include <pc/video_adapter.h>
#include "display_input.h"
#include "screen_drawer.h"
#include "window_place.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace console {

class ScreenView {
public:
    // Opens the window where the place says, else scale times 320 x 240
    // (0: to fit the desktop) in its middle; throws FatalError when no
    // window can be opened.
    ScreenView(const std::string& title, std::optional<WindowPlace> place, int scale,
               bool fullscreen, Scaler scaler, bool aspect);
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;
    ~ScreenView();

    Frame show(Frame frame) { return drawer_->show(std::move(frame)); }
    void redraw() { drawer_->redraw(); }
    void set_notice(std::string text) { drawer_->set_notice(std::move(text)); }
    void set_scaler(Scaler scaler, bool aspect) { drawer_->set_scaler(scaler, aspect); }
    void toggle_fullscreen();
    SDL_Window* window() const { return window_; }
    // What the window system has for SDL to take.
    const DisplayInput& input() const { return *input_; }
    // Where the window is (its place before going fullscreen when it is).
    WindowPlace place() const;
    // Notes the windowed place after a move or resize.
    void window_changed();
    // The window was destroyed from outside: it is not used again.
    void window_destroyed() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<ScreenDrawer> drawer_;
    std::optional<DisplayInput> input_;
    WindowPlace windowed_;  // restored when leaving fullscreen
    bool destroyed_ = false;
};

}  // namespace console
