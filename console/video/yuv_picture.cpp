#include "yuv_picture.h"

#include <cmath>

namespace console {

namespace {

// 0xRRGGBB as 0xYYBBRR (Y, Cb, Cr), BT.601 in the limited range 16-235
// (16-240 for colour). Scaling blends each byte on its own, and the
// conversion is linear, so blending here is blending the colours.
std::uint32_t yuv_of(std::uint32_t rgb) {
    const double r = (rgb >> 16 & 0xFF) / 255.0;
    const double g = (rgb >> 8 & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    const auto byte = [](double value) { return static_cast<std::uint32_t>(std::lround(value)); };
    const std::uint32_t y = byte(16 + 65.481 * r + 128.553 * g + 24.966 * b);
    const std::uint32_t cb = byte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
    const std::uint32_t cr = byte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
    return y << 16 | cb << 8 | cr;
}

}  // namespace

YuvScaler::YuvScaler(int width, int height)
    : luma_{width, height, {}}, colour_{width / 2, height / 2, {}} {
    picture_.width = width;
    picture_.height = height;
}

const YuvPicture& YuvScaler::scale(const Frame& screen) {
    packed_.width = screen.width;
    packed_.height = screen.height;
    packed_.pixels.resize(screen.pixels.size());
    // The screen has few colours, mostly in runs.
    std::uint32_t last_rgb = 0;
    std::uint32_t last_yuv = yuv_of(0);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        const std::uint32_t rgb = screen.pixels[i] & 0xFFFFFF;
        if (rgb != last_rgb) {
            last_rgb = rgb;
            last_yuv = yuv_of(rgb);
        }
        packed_.pixels[i] = last_yuv;
    }
    luma_scaler_.scale_into(packed_, luma_);
    colour_scaler_.scale_into(packed_, colour_);
    picture_.luma.resize(luma_.pixels.size());
    for (std::size_t i = 0; i < luma_.pixels.size(); ++i) {
        picture_.luma[i] = static_cast<std::uint8_t>(luma_.pixels[i] >> 16);
    }
    picture_.blue.resize(colour_.pixels.size());
    picture_.red.resize(colour_.pixels.size());
    for (std::size_t i = 0; i < colour_.pixels.size(); ++i) {
        picture_.blue[i] = static_cast<std::uint8_t>(colour_.pixels[i] >> 8);
        picture_.red[i] = static_cast<std::uint8_t>(colour_.pixels[i]);
    }
    return picture_;
}

}  // namespace console
