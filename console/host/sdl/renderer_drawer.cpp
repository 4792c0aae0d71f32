// Drawing with a graphics processor: the frame goes into a texture, is
// enlarged with nearest-neighbour into a texture by whole factors and drawn
// from there to the picture's rectangle with the linear filter (sharp,
// integer, and under the scan lines of crt); smooth draws the frame with the
// linear filter.
#include <scaling/frame_scaler.h>
#include <scaling/screen_geometry.h>
#include <window/notice_banner.h>
#include "screen_drawer.h"

#include <string>
#include <vector>

namespace console {

namespace {

// A texture that is made again when its size changes.
class SizedTexture {
public:
    // The pixels 0xRRGGBB, or with an alpha 0xAARRGGBB.
    explicit SizedTexture(Uint32 format = SDL_PIXELFORMAT_RGB888) : format_(format) {}
    // The object owns its texture, and a copy would destroy it a second time.
    SizedTexture(const SizedTexture&) = delete;
    SizedTexture& operator=(const SizedTexture&) = delete;
    ~SizedTexture() {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
    }

    // Whether the last at_size made the texture anew.
    bool made() const { return made_; }

    // Hands back the same texture, contents kept, while the size stays the same. A new one has
    // undefined contents and the default blend mode, so the caller must fill it and set it up. The
    // access counts just when a texture is made, so one object must be asked for one kind
    // throughout. Null comes back when SDL cannot make the texture.
    SDL_Texture* at_size(SDL_Renderer* renderer, int access, int width, int height) {
        made_ = width != width_ || height != height_;
        if (made_) {
            if (texture_) {
                SDL_DestroyTexture(texture_);
            }
            texture_ = SDL_CreateTexture(renderer, format_, access, width, height);
            // After a failure the size is put back to 0, so the next call for a real size tries
            // again.
            width_ = texture_ ? width : 0;
            height_ = texture_ ? height : 0;
        }
        return texture_;
    }

private:
    Uint32 format_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool made_ = false;
};

// Destroyed after the textures made with it.
struct RendererHandle {
    SDL_Renderer* renderer;
    ~RendererHandle() { SDL_DestroyRenderer(renderer); }
};

// Keeps the last frame as a texture, so that the window can be painted again without the frame's
// pixels. Showing a frame and setting a notice both end in redraw, which builds the whole window
// from the kept texture, the scaler and the notice.
class RendererDrawer : public ScreenDrawer {
public:
    explicit RendererDrawer(SDL_Renderer* renderer) : handle_{renderer}, renderer_(renderer) {}

    // The pixels are copied into the texture, and the frame goes back to the caller unchanged.
    Frame show(Frame frame) override {
        width_ = frame.width;
        height_ = frame.height;
        SDL_Texture* texture =
            frame_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (texture) {
            // The last argument is the bytes from one row to the next: 640 pixels give 2560.
            SDL_UpdateTexture(texture, nullptr, frame.pixels.data(),
                              width_ * static_cast<int>(sizeof(std::uint32_t)));
        }
        redraw();
        return frame;
    }

    // Starts from a cleared window each time, because SDL does not keep what was drawn once it has
    // been presented.
    void redraw() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int output_width = 0;
        int output_height = 0;
        SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
        // Reckoned from the output's size in pixels, which on a high-density display can be larger
        // than the window's own size.
        const ScreenRect rect =
            picture_rect(output_width, output_height, width_, height_, scaler_, aspect_);
        // After show this finds the texture already there. Before the first frame the size is 0 x
        // 0 and the texture null, so the window gets black and perhaps a notice.
        SDL_Texture* frame =
            frame_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (frame && rect.width > 0 && rect.height > 0) {
            if (scaler_ == Scaler::smooth) {
                SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
                const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
                SDL_RenderCopy(renderer_, frame, nullptr, &destination);
            } else {
                draw(frame, rect);
            }
            if (scaler_ == Scaler::crt) {
                draw_scan_lines(frame, rect);
            }
        }
        if (!notice_.empty()) {
            // Drawn last, as its translucent box blends with the picture already there.
            draw_notice(notice_banner(notice_, output_width, output_height, rect));
        }
        SDL_RenderPresent(renderer_);
    }

    void set_notice(std::string text) override {
        notice_ = std::move(text);
        redraw();
    }

    // Just notes the choice; the window changes at the next redraw.
    void set_scaler(Scaler scaler, bool aspect) override {
        scaler_ = scaler;
        aspect_ = aspect;
    }

private:
    // A whole enlargement is copied straight with hard edges. Otherwise the frame is first
    // enlarged by whole factors, so that the linear filter blurs just the borders of already large
    // pixels: factors of 2 put a 640 x 400 frame through a texture of 1280 x 800. Where no factor
    // exceeds 1, or no such texture can be had, the linear filter works on the frame itself.
    void draw(SDL_Texture* frame, const ScreenRect& rect) {
        const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
        const bool exact = scales_exactly(width_, height_, rect);
        const Prescale factors = prescale_for(width_, height_, rect);
        SDL_Texture* enlarged = nullptr;
        if (!exact && (factors.x > 1 || factors.y > 1) && SDL_RenderTargetSupported(renderer_)) {
            enlarged = enlarged_texture_.at_size(renderer_, SDL_TEXTUREACCESS_TARGET,
                                                 width_ * factors.x, height_ * factors.y);
        }
        if (enlarged) {
            SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
            SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
            SDL_SetRenderTarget(renderer_, enlarged);
            SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
            // The window must be the target again before the enlarged texture is read, or it would
            // be copied onto itself.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, enlarged, nullptr, &destination);
        } else {
            SDL_SetTextureScaleMode(frame, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, frame, nullptr, &destination);
        }
    }

    // The sharp picture darkened by the scan lines (a column of the rows'
    // shades, multiplied in), then the frame's linear picture added faintly
    // as the glow: as the processor's crt scaler does.
    void draw_scan_lines(SDL_Texture* frame, const ScreenRect& rect) {
        // One pixel wide and as high as the rectangle, so its rows meet the window's rows one to
        // one and the copy stretches it sideways.
        SDL_Texture* lines =
            lines_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STATIC, 1, rect.height);
        if (!lines) {
            return;
        }
        // The shades depend on both heights. A new rectangle height makes a new texture, but a
        // frame going from 400 to 350 rows in the same rectangle does not, so that height is
        // compared by itself.
        if (lines_texture_.made() || lines_for_ != height_) {
            std::vector<std::uint32_t> column;
            for (const FrameScaler::Shade& shade : FrameScaler::scan_lines(height_, rect.height)) {
                // Spreads the shade over red, green and blue: 0x80 becomes 0x808080, which halves
                // the picture when multiplied in. A shade must fit in 8 bits or it would carry
                // into the next colour.
                column.push_back(shade.picture * 0x010101);
            }
            SDL_UpdateTexture(lines, nullptr, column.data(), sizeof(std::uint32_t));
            SDL_SetTextureBlendMode(lines, SDL_BLENDMODE_MOD);
            lines_for_ = height_;
        }
        const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
        SDL_SetTextureScaleMode(lines, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, lines, nullptr, &destination);
        // One strength of glow serves the whole picture, read from the first shade for a picture
        // of a single row.
        const FrameScaler::Shade glow = FrameScaler::scan_lines(1, 1).front();
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(frame, static_cast<Uint8>(glow.glow));
        SDL_RenderCopy(renderer_, frame, nullptr, &destination);
        // The frame's texture is used again by the next redraw, which would add it faintly instead
        // of painting it if these settings stayed.
        SDL_SetTextureAlphaMod(frame, 255);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    }

    // Blended by its alpha over what was drawn.
    void draw_notice(const NoticeBanner& banner) {
        const Frame& picture = banner.picture;
        if (picture.pixels.empty()) {
            return;
        }
        SDL_Texture* texture = notice_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STREAMING,
                                                       picture.width, picture.height);
        if (!texture) {
            return;
        }
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(),
                          picture.width * static_cast<int>(sizeof(std::uint32_t)));
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect place{banner.x, banner.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, texture, nullptr, &place);
    }

    // Must stay ahead of the textures: members are destroyed in reverse order, and destroying the
    // renderer frees its textures, which must not be destroyed again afterwards.
    RendererHandle handle_;
    SDL_Renderer* renderer_;
    SizedTexture frame_texture_;
    SizedTexture enlarged_texture_;
    // Unlike the others it needs a format with alpha, for the translucent box.
    SizedTexture notice_texture_{SDL_PIXELFORMAT_ARGB8888};
    SizedTexture lines_texture_;  // crt: a column of the rows' shades
    int lines_for_ = 0;           // the frame height it was made for
    std::string notice_;
    Scaler scaler_ = Scaler::sharp;
    bool aspect_ = true;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

// Null means that no accelerated renderer could be made, and the caller must draw some other way.
// Otherwise the drawer owns the renderer. Presenting waits for the display's refresh, so a redraw
// can hold its caller up.
std::unique_ptr<ScreenDrawer> make_renderer_drawer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        return nullptr;
    }
    return std::make_unique<RendererDrawer>(renderer);
}

}  // namespace console
