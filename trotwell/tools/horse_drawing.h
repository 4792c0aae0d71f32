// The frames of the trotting horse, drawn in palette 0's colours on black:
// a brown horse with a red mane and tail, its far legs in red, trotting to
// the right over green ground that passes under it.
#pragma once

#include <cstdint>
#include <vector>

namespace trotwell::tools {

inline constexpr int frame_width = 192;  // 24 words of 8 pixels
inline constexpr int frame_height = 108;

namespace colour {
inline constexpr std::uint8_t black = 0;
inline constexpr std::uint8_t green = 1;
inline constexpr std::uint8_t red = 2;
inline constexpr std::uint8_t brown = 3;
}  // namespace colour

// Colour numbers 0-3, row by row from the top.
struct Canvas {
    int width = frame_width;
    int height = frame_height;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(frame_width * frame_height, 0);

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Frame 0 to trot_frames - 1 of the loop.
Canvas draw_horse_frame(int frame);

}  // namespace trotwell::tools
