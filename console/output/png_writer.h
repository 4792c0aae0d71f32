#pragma once

#include "../pc/video_adapter.h"

#include <string>

namespace console {

// Writes the frame as an 8-bit RGB PNG; throws std::runtime_error on failure.
void write_png(const std::string& path, const Frame& frame);

}  // namespace console
