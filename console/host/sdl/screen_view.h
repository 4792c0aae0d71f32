// The window that shows the emulated screen: 4:3, letterboxed, sharp,
// resizable, fullscreen on the desktop's resolution.
#pragma once

#include "../../pc/video_adapter.h"
#include "window_place.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace console {

class ScreenView {
public:
    // Opens the window where the place says, else of the size centred on
    // the desktop; throws FatalError when no window can be opened.
    ScreenView(const std::string& title, std::optional<WindowPlace> place, int scale,
               bool fullscreen);
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;
    ~ScreenView();

    // Takes the frame and draws it.
    void show(Frame frame);
    // Draws the frame shown last again (the window was resized or exposed).
    void redraw();
    void toggle_fullscreen();
    // Where the window is (its place before going fullscreen when it is).
    WindowPlace place() const;
    Uint32 window_id() const { return SDL_GetWindowID(window_); }
    // Notes the windowed place after a move or resize.
    void window_changed();

private:
    void make_textures();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_texture_ = nullptr;
    SDL_Texture* enlarged_texture_ = nullptr;  // the frame after the nearest-neighbour step
    Frame frame_;
    int texture_width_ = 0;
    int texture_height_ = 0;
    int enlarged_width_ = 0;
    int enlarged_height_ = 0;
    WindowPlace windowed_;  // restored when leaving fullscreen
};

}  // namespace console
