// Drawing on the processor: the frame is scaled in one pass into the
// window's surface, and only the rows that differ from the frame before are
// scaled and sent, so a blinking cursor or a small moving picture costs
// little.
#include "frame_scaler.h"
#include "notice_banner.h"
#include "screen_drawer.h"
#include "screen_geometry.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace console {

namespace {

class SurfaceDrawer : public ScreenDrawer {
public:
    explicit SurfaceDrawer(SDL_Window* window) : window_(window) {}

    void show(Frame frame) override {
        int first_row = 0;
        int last_row = frame.height - 1;
        const bool same_size = frame.width == shown_.width && frame.height == shown_.height;
        if (same_size && !stale_) {
            const std::size_t row_bytes =
                static_cast<std::size_t>(frame.width) * sizeof(std::uint32_t);
            auto differs = [&](int y) {
                const std::size_t at = static_cast<std::size_t>(y) * frame.width;
                return std::memcmp(&frame.pixels[at], &shown_.pixels[at], row_bytes) != 0;
            };
            while (first_row <= last_row && !differs(first_row)) {
                ++first_row;
            }
            while (last_row >= first_row && !differs(last_row)) {
                --last_row;
            }
        }
        shown_ = std::move(frame);
        if (first_row > last_row) {
            return;
        }
        draw(first_row, last_row);
    }

    void redraw() override {
        stale_ = true;
        draw(0, shown_.height - 1);
    }

    void set_notice(std::string text) override {
        notice_ = std::move(text);
        redraw();
    }

    void set_scaler(Scaler scaler, bool aspect) override {
        scaler_.set_scaler(scaler);
        kind_ = scaler;
        aspect_ = aspect;
        stale_ = true;
    }

private:
    // Scales the frame's rows first_row to last_row into the window; all of
    // it, black bars included, when the window's surface is new.
    void draw(int first_row, int last_row) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || shown_.width <= 0) {
            return;
        }
        const ScreenRect rect =
            picture_rect(surface->w, surface->h, shown_.width, shown_.height, kind_, aspect_);
        // The rectangle moves with the frame's size for some scalers.
        if (stale_ || surface != surface_ || surface->w != surface_width_ ||
            surface->h != surface_height_ || rect != rect_) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            surface_ = surface;
            surface_width_ = surface->w;
            surface_height_ = surface->h;
            rect_ = rect;
            first_row = 0;
            last_row = shown_.height - 1;
            stale_ = true;
        }
        if (rect.width <= 0 || rect.height <= 0) {
            stale_ = false;
            SDL_UpdateWindowSurface(window_);
            return;
        }
        const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            surface->format->format == SDL_PIXELFORMAT_ARGB8888;
        SDL_LockSurface(surface);
        FrameScaler::Rows rows;
        if (direct) {
            const int pitch_pixels = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
            auto* origin = static_cast<std::uint32_t*>(surface->pixels) +
                           static_cast<std::ptrdiff_t>(rect.y) * pitch_pixels + rect.x;
            const std::size_t size = static_cast<std::size_t>(pitch_pixels) * (rect.height - 1) +
                                     static_cast<std::size_t>(rect.width);
            rows = scaler_.scale(shown_, rect.width, rect.height, {origin, size}, pitch_pixels,
                                 first_row, last_row);
        } else {
            // Another pixel format: scale aside, then convert the rows.
            converted_.resize(static_cast<std::size_t>(rect.width) * rect.height);
            rows = scaler_.scale(shown_, rect.width, rect.height, converted_, rect.width, first_row,
                                 last_row);
            if (rows.end > rows.begin) {
                auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                               static_cast<std::ptrdiff_t>(rect.y + rows.begin) * surface->pitch +
                               static_cast<std::ptrdiff_t>(rect.x) * surface->format->BytesPerPixel;
                SDL_ConvertPixels(rect.width, rows.end - rows.begin, SDL_PIXELFORMAT_RGB888,
                                  &converted_[static_cast<std::size_t>(rows.begin) * rect.width],
                                  rect.width * static_cast<int>(sizeof(std::uint32_t)),
                                  surface->format->format, target, surface->pitch);
            }
        }
        const std::optional<SDL_Rect> notice = draw_notice(surface);
        SDL_UnlockSurface(surface);
        if (stale_) {
            SDL_UpdateWindowSurface(window_);
        } else if (rows.end > rows.begin) {
            const SDL_Rect changed[] = {
                {rect.x, rect.y + rows.begin, rect.width, rows.end - rows.begin},
                notice.value_or(SDL_Rect{0, 0, 0, 0})};
            SDL_UpdateWindowSurfaceRects(window_, changed, notice ? 2 : 1);
        }
        stale_ = false;
    }

    // Over the rows just drawn; where it is.
    std::optional<SDL_Rect> draw_notice(SDL_Surface* surface) {
        if (notice_.empty()) {
            return std::nullopt;
        }
        const NoticeBanner banner = notice_banner(notice_, surface->w, surface->h);
        const Frame& picture = banner.picture;
        if (picture.pixels.empty()) {
            return std::nullopt;
        }
        auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(banner.y) * surface->pitch +
                       static_cast<std::ptrdiff_t>(banner.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGB888,
                          picture.pixels.data(),
                          picture.width * static_cast<int>(sizeof(std::uint32_t)),
                          surface->format->format, target, surface->pitch);
        return SDL_Rect{banner.x, banner.y, picture.width, picture.height};
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0;
    int surface_height_ = 0;
    ScreenRect rect_;    // where the picture was drawn
    bool stale_ = true;  // the surface must be drawn whole
    Frame shown_;
    FrameScaler scaler_;
    Scaler kind_ = Scaler::sharp;
    bool aspect_ = true;
    std::vector<std::uint32_t> converted_;
    std::string notice_;
};

}  // namespace

std::unique_ptr<ScreenDrawer> make_surface_drawer(SDL_Window* window) {
    return std::make_unique<SurfaceDrawer>(window);
}

}  // namespace console
