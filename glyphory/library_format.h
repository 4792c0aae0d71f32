// The record layout of a clip-art library, shared by the viewer and the
// library maker.
#pragma once

#include <cstddef>

namespace glyphory {

constexpr int graphic_width_pixels = 88;
constexpr int graphic_height_pixels = 52;
// 52 rows of 11 bytes from the top, the highest bit leftmost, 1 is ink.
constexpr std::size_t graphic_record_bytes = graphic_width_pixels / 8 * graphic_height_pixels;
constexpr std::size_t name_record_bytes = 16;
// The part of a name the viewer shows.
constexpr std::size_t caption_length = 11;

}  // namespace glyphory
