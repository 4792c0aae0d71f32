// Draws frames into the window, one of two ways: on the processor into the
// window's own pixels, or with an SDL renderer on the graphics processor.
#pragma once

#include <pc/video_adapter.h>
#include <session/settings.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace console {

class ScreenDrawer {
public:
    virtual ~ScreenDrawer() = default;
    // Shows a new frame, letterboxed, scaled as set; gives back a frame
    // (the one shown before, or this one) whose storage the next can use.
    virtual Frame show(Frame frame) = 0;
    // The scaler and whether the picture is 4:3 (else square pixels); the
    // next show or redraw draws with them.
    virtual void set_scaler(Scaler scaler, bool aspect) = 0;
    // Draws the last frame again (the window was resized or exposed).
    virtual void redraw() = 0;
    // A notice over the foot of the window, drawn with every frame until
    // another replaces it; none when empty.
    virtual void set_notice(std::string text) = 0;
};

// Scales on the processor straight into the window and sends only the parts
// that changed: the way without a graphics processor.
std::unique_ptr<ScreenDrawer> make_surface_drawer(SDL_Window* window);
// Nothing when the window gets no renderer with a graphics processor.
std::unique_ptr<ScreenDrawer> make_renderer_drawer(SDL_Window* window);

}  // namespace console
