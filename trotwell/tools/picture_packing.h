// Frames of colour numbers packed as the picture file TROTWELL.PIC.
#pragma once

#include "horse_drawing.h"

#include <cstdint>
#include <vector>

namespace trotwell::tools {

// The 26-byte header and every frame with its rows in the screen's byte
// format, four pixels a byte, the leftmost in the highest bits.
std::vector<std::uint8_t> picture_file(const std::vector<Canvas>& frames);

}  // namespace trotwell::tools
