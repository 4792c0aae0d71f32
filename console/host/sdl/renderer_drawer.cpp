// Drawing with a graphics processor: the frame goes into a texture, is
// enlarged with nearest-neighbour into a texture by whole factors and drawn
// from there to the 4:3 rectangle with the linear filter.
#include "notice_banner.h"
#include "screen_drawer.h"
#include "screen_geometry.h"

#include <string>

namespace console {

namespace {

// A texture that is made again when its size changes.
class SizedTexture {
public:
    SizedTexture() = default;
    SizedTexture(const SizedTexture&) = delete;
    SizedTexture& operator=(const SizedTexture&) = delete;
    ~SizedTexture() {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
    }

    SDL_Texture* at_size(SDL_Renderer* renderer, int access, int width, int height) {
        if (width != width_ || height != height_) {
            if (texture_) {
                SDL_DestroyTexture(texture_);
            }
            texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, access, width, height);
            width_ = texture_ ? width : 0;
            height_ = texture_ ? height : 0;
        }
        return texture_;
    }

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Destroyed after the textures made with it.
struct RendererHandle {
    SDL_Renderer* renderer;
    ~RendererHandle() { SDL_DestroyRenderer(renderer); }
};

class RendererDrawer : public ScreenDrawer {
public:
    explicit RendererDrawer(SDL_Renderer* renderer) : handle_{renderer}, renderer_(renderer) {}

    void show(Frame frame) override {
        width_ = frame.width;
        height_ = frame.height;
        SDL_Texture* texture =
            frame_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, frame.pixels.data(),
                              width_ * static_cast<int>(sizeof(std::uint32_t)));
        }
        redraw();
    }

    void redraw() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int output_width = 0;
        int output_height = 0;
        SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
        const ScreenRect rect = fit_4_3(output_width, output_height);
        SDL_Texture* frame =
            frame_texture_.at_size(renderer_, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (frame && rect.width > 0 && rect.height > 0) {
            draw(frame, rect);
        }
        if (!notice_.empty()) {
            draw_notice(output_width, output_height);
        }
        SDL_RenderPresent(renderer_);
    }

    void set_notice(std::string text) override {
        notice_ = std::move(text);
        redraw();
    }

private:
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
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, enlarged, nullptr, &destination);
        } else {
            SDL_SetTextureScaleMode(frame, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, frame, nullptr, &destination);
        }
    }

    void draw_notice(int output_width, int output_height) {
        const NoticeBanner banner = notice_banner(notice_, output_width, output_height);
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
        const SDL_Rect place{banner.x, banner.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, texture, nullptr, &place);
    }

    RendererHandle handle_;
    SDL_Renderer* renderer_;
    SizedTexture frame_texture_;
    SizedTexture enlarged_texture_;
    SizedTexture notice_texture_;
    std::string notice_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

std::unique_ptr<ScreenDrawer> make_renderer_drawer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        return nullptr;
    }
    return std::make_unique<RendererDrawer>(renderer);
}

}  // namespace console
