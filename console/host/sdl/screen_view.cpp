#include "screen_view.h"

#include "../../runtime/program_end.h"
#include "screen_geometry.h"

#include <filesystem>
#include <string_view>

namespace console {

namespace {

constexpr int smallest_window_width_px = 160;
constexpr int smallest_window_height_px = 120;

[[noreturn]] void cannot_open(std::string_view what) {
    throw FatalError{"cannot open the window (" + std::string(what) + ": " + SDL_GetError() +
                     "); --headless runs without one"};
}

// Without a graphics processor (no DRI device) or on a virtual X server
// (Xvfb names its only output "screen"), OpenGL is Mesa's software
// rasteriser: about 100 MB more memory and a slower start than SDL's own
// software renderer drawing straight into the window, which shows a picture
// changed at most 60 times a second just as well. SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION still choose.
void prefer_software_renderer_without_gpu() {
    const char* name = SDL_GetDisplayName(0);
    const bool virtual_display = name && std::string_view(name) == "screen";
    std::error_code error;
    const bool no_gpu = !std::filesystem::exists("/dev/dri", error);
    if (virtual_display || no_gpu) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
}

bool on_some_display(int x, int y, int width, int height) {
    const int centre_x = x + width / 2;
    const int centre_y = y + height / 2;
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
                       bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        cannot_open("no display");
    }
    prefer_software_renderer_without_gpu();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    if (place && !on_some_display(place->x, place->y, place->width, place->height)) {
        place->x = desktop.x + (desktop.w - place->width) / 2;
        place->y = desktop.y + (desktop.h - place->height) / 2;
    }
    if (!place) {
        const WindowSize size = first_window_size(scale, desktop.w, desktop.h);
        place = WindowPlace{desktop.x + (desktop.w - size.width) / 2,
                            desktop.y + (desktop.h - size.height) / 2, size.width, size.height,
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
        cannot_open("no window");
    }
    SDL_SetWindowMinimumSize(window_, smallest_window_width_px, smallest_window_height_px);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        cannot_open("no renderer");
    }
    windowed_ = {place->x, place->y, place->width, place->height, false};
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        window_changed();
    }
    redraw();
}

ScreenView::~ScreenView() {
    if (enlarged_texture_) {
        SDL_DestroyTexture(enlarged_texture_);
    }
    if (frame_texture_) {
        SDL_DestroyTexture(frame_texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ScreenView::show(Frame frame) {
    frame_ = std::move(frame);
    if (frame_.width != texture_width_ || frame_.height != texture_height_) {
        if (frame_texture_) {
            SDL_DestroyTexture(frame_texture_);
        }
        frame_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              frame_.width, frame_.height);
        texture_width_ = frame_texture_ ? frame_.width : 0;
        texture_height_ = frame_texture_ ? frame_.height : 0;
    }
    if (frame_texture_) {
        SDL_UpdateTexture(frame_texture_, nullptr, frame_.pixels.data(),
                          frame_.width * static_cast<int>(sizeof(std::uint32_t)));
    }
    redraw();
}

void ScreenView::redraw() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const ScreenRect rect = fit_4_3(output_width, output_height);
    const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
    if (frame_texture_ && rect.width > 0) {
        const bool exact = scales_exactly(frame_.width, frame_.height, rect);
        const Prescale factors = prescale_for(frame_.width, frame_.height, rect);
        if (!exact && (factors.x > 1 || factors.y > 1) && SDL_RenderTargetSupported(renderer_)) {
            const int width = frame_.width * factors.x;
            const int height = frame_.height * factors.y;
            if (width != enlarged_width_ || height != enlarged_height_) {
                if (enlarged_texture_) {
                    SDL_DestroyTexture(enlarged_texture_);
                }
                enlarged_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                                      SDL_TEXTUREACCESS_TARGET, width, height);
                enlarged_width_ = enlarged_texture_ ? width : 0;
                enlarged_height_ = enlarged_texture_ ? height : 0;
                if (enlarged_texture_) {
                    SDL_SetTextureScaleMode(enlarged_texture_, SDL_ScaleModeLinear);
                }
            }
        }
        if (!exact && enlarged_texture_ && enlarged_width_ == frame_.width * factors.x &&
            enlarged_height_ == frame_.height * factors.y) {
            SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
            SDL_SetRenderTarget(renderer_, enlarged_texture_);
            SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, enlarged_texture_, nullptr, &destination);
        } else {
            SDL_SetTextureScaleMode(frame_texture_,
                                    exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, frame_texture_, nullptr, &destination);
        }
    }
    SDL_RenderPresent(renderer_);
}

void ScreenView::toggle_fullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!fullscreen) {
        window_changed();
    }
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
