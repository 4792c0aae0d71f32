// Showing a frame: its rows copied unchanged into mode-4 video memory, with
// the frame's top-left pixel at line 36, column 96.
#pragma once

#include "picture_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace trotwell {

inline constexpr int frame_top_line = 36;
inline constexpr int frame_left_byte = 24;  // pixel column 96, four pixels a byte
inline constexpr int screen_last_line = 199;
inline constexpr std::size_t line_bytes = 80;
inline constexpr std::size_t odd_bank_offset = 8192;

// Where screen line 0-199 starts in video memory: even lines in the first
// bank, odd lines in the second.
std::size_t line_offset(int line);

// Writes one run of bytes into video memory at an offset.
using VideoWrite = std::function<void(std::size_t offset, std::span<const std::uint8_t> bytes)>;

// Selects frame n (clamped to the frames there are) and draws it row by
// row, unless it is held. A row wider than the rest of its line runs on at
// the start of the line two below; rows below line 199 are left out.
// Gives the error code of a frame size that cannot be drawn, or 0.
std::int16_t draw_frame(const Picture& picture, int n, const VideoWrite& write);

}  // namespace trotwell
