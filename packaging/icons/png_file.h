// Reading and writing pictures as PNG files (8-bit RGBA).
#pragma once

#include "icon_picture.h"

#include <string>

namespace packaging {

// Throw std::runtime_error naming the file when it cannot be read or written.
Picture read_png(const std::string& path);
void write_png(const std::string& path, const Picture& picture);

}  // namespace packaging
