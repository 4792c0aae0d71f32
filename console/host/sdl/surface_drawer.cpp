// Drawing on the processor: the frame is scaled in one pass into the
// window's surface, and only the parts that differ from the frame before are
// scaled and sent, so a blinking cursor or a small moving picture costs
// little.
#include <scaling/frame_scaler.h>
#include <scaling/screen_geometry.h>
#include <window/frame_changes.h>
#include <window/notice_banner.h>
#include "screen_drawer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace console {

namespace {

class SurfaceDrawer : public ScreenDrawer {
public:
    explicit SurfaceDrawer(SDL_Window* window) : window_(window) {}

    Frame show(Frame frame) override {
        const bool same_size = frame.width == shown_.width && frame.height == shown_.height;
        std::vector<ScreenRect> changes;
        if (same_size && !stale_) {
            // The comparison must come before the exchange below, while shown_ still holds the
            // previous frame.
            changes = frame_changes(frame, shown_);
        } else {
            changes = {whole(frame)};
        }
        // The drawing reads shown_, so the new frame moves in first; the old one goes back to the
        // caller, who can reuse its storage.
        Frame before = std::exchange(shown_, std::move(frame));
        if (!changes.empty()) {
            draw(changes);
        }
        return before;
    }

    void redraw() override {
        stale_ = true;
        draw({whole(shown_)});
    }

    // A whole redraw, because a shorter or removed text must uncover the picture and bars that the
    // old banner hid.
    void set_notice(std::string text) override {
        notice_ = std::move(text);
        redraw();
    }

    // Draws nothing itself: the new look appears with the next show or redraw, which the flag
    // turns into a full one.
    void set_scaler(Scaler scaler, bool aspect) override {
        scaler_.set_scaler(scaler);
        kind_ = scaler;
        aspect_ = aspect;
        stale_ = true;
    }

private:
    static ScreenRect whole(const Frame& frame) { return {0, 0, frame.width, frame.height}; }

    // Scales the frame's changed parts into the window; all of it, black
    // bars included, when the window's surface is new.
    void draw(std::vector<ScreenRect> changes) {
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
            changes = {whole(shown_)};
            stale_ = true;
        }
        if (rect.width <= 0 || rect.height <= 0) {
            stale_ = false;
            SDL_UpdateWindowSurface(window_);
            return;
        }
        const NoticeBanner banner =
            notice_.empty() ? NoticeBanner{} : notice_banner(notice_, surface->w, surface->h, rect);
        if (banner.see_through && !stale_) {
            // The picture under the box is drawn again to be seen through it.
            changes.push_back(rows_under(banner, rect));
        }
        const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            surface->format->format == SDL_PIXELFORMAT_ARGB8888;
        SDL_LockSurface(surface);
        std::vector<SDL_Rect> updated;
        for (const ScreenRect& changed : changes) {
            const ScreenRect written = direct ? scale_into(surface, rect, changed)
                                              : scale_converted(surface, rect, changed);
            if (written.width > 0 && written.height > 0) {
                updated.push_back(
                    {rect.x + written.x, rect.y + written.y, written.width, written.height});
            }
        }
        SDL_UnlockSurface(surface);
        if (const std::optional<SDL_Rect> notice = draw_notice(surface, banner)) {
            updated.push_back(*notice);
        }
        if (stale_) {
            SDL_UpdateWindowSurface(window_);
        } else if (!updated.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
        }
        stale_ = false;
    }

    // Scales straight into a surface of the frame's pixel format.
    ScreenRect scale_into(SDL_Surface* surface, const ScreenRect& rect, const ScreenRect& changed) {
        const int pitch_pixels = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
        auto* origin = static_cast<std::uint32_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(rect.y) * pitch_pixels + rect.x;
        // The last row counts only the picture's width, because the span starts at rect.x and a
        // full pitch there could pass the surface's end. With a pitch of 800 pixels and a 640 by
        // 400 picture it is 800 * 399 + 640 = 319840.
        const std::size_t size = static_cast<std::size_t>(pitch_pixels) * (rect.height - 1) +
                                 static_cast<std::size_t>(rect.width);
        return scaler_.scale(shown_, rect.width, rect.height, {origin, size}, pitch_pixels,
                             changed);
    }

    // Another pixel format: scales aside, then converts what was written.
    ScreenRect scale_converted(SDL_Surface* surface, const ScreenRect& rect,
                               const ScreenRect& changed) {
        converted_.resize(static_cast<std::size_t>(rect.width) * rect.height);
        const ScreenRect written =
            scaler_.scale(shown_, rect.width, rect.height, converted_, rect.width, changed);
        if (written.width > 0 && written.height > 0) {
            // Counted in bytes, as the pitch is in bytes and a pixel here may not take four of
            // them.
            auto* target =
                static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(rect.y + written.y) * surface->pitch +
                static_cast<std::ptrdiff_t>(rect.x + written.x) * surface->format->BytesPerPixel;
            // Source rows are as long as the picture, not the written part: at x 10, y 2 in a
            // picture 640 wide, reading starts at element 1290.
            SDL_ConvertPixels(
                written.width, written.height, SDL_PIXELFORMAT_RGB888,
                &converted_[static_cast<std::size_t>(written.y) * rect.width + written.x],
                rect.width * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
                target, surface->pitch);
        }
        return written;
    }

    // The frame's rows that the banner covers in the picture at the rect,
    // with one more either side for the rows blended into them.
    ScreenRect rows_under(const NoticeBanner& banner, const ScreenRect& rect) const {
        const auto row_at = [&](int y) {
            return static_cast<int>(static_cast<long long>(y - rect.y) * shown_.height /
                                    rect.height);
        };
        const int top = std::clamp(row_at(banner.y) - 1, 0, shown_.height);
        const int bottom =
            std::clamp(row_at(banner.y + banner.picture.height) + 2, 0, shown_.height);
        return {0, top, shown_.width, bottom - top};
    }

    // Over what was just drawn, blended by its alpha; where it is.
    static std::optional<SDL_Rect> draw_notice(SDL_Surface* surface, const NoticeBanner& banner) {
        const Frame& picture = banner.picture;
        if (picture.pixels.empty()) {
            return std::nullopt;
        }
        // Only read from: the blit's source.
        SDL_Surface* notice = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
            picture.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        if (!notice) {
            return std::nullopt;
        }
        SDL_SetSurfaceBlendMode(notice, SDL_BLENDMODE_BLEND);
        SDL_Rect place{banner.x, banner.y, picture.width, picture.height};
        SDL_BlitSurface(notice, nullptr, surface, &place);
        SDL_FreeSurface(notice);
        return SDL_Rect{banner.x, banner.y, picture.width, picture.height};
    }

    SDL_Window* window_;
    // Compared, never followed; the size is kept beside it because a new surface can get the old
    // one's address.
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

// The drawer keeps the bare pointer and never destroys the window, which must outlive it.
std::unique_ptr<ScreenDrawer> make_surface_drawer(SDL_Window* window) {
    return std::make_unique<SurfaceDrawer>(window);
}

}  // namespace console
