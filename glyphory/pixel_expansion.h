// The pixel expansion of a one-bit graphic into the 2-bit pixels of the
// 320 x 200 screen, and the image buffer it fills.
#pragma once

#include <console/console.h>

#include "library_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace glyphory {

// Entry b holds the 8 pixels of byte b, each 1 bit as pixel value 3 and each
// 0 bit as 0, leftmost first: in memory order its low byte holds bits 7 to 4.
using ExpansionTable = std::array<std::uint16_t, 256>;

ExpansionTable build_expansion_table();

// A stored picture of 88 x 52 pixels: width word 176, height word 52, then
// 572 expansion entries.
console::StoredPicture make_image_buffer();

// Replaces each of the buffer's 572 entries by the table entry of the
// record's byte at the same place.
void fill_image_buffer(const ExpansionTable& table, std::span<const std::uint8_t> record,
                       console::StoredPicture& buffer);

}  // namespace glyphory
