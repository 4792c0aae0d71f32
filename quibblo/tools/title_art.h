// The title picture of LEXORAMA, drawn with the console's graphics and text
// so that PVXTITLE.BIN can be made anew.
#pragma once

#include <console/console.h>

#include <cstdint>
#include <vector>

namespace quibblo::tools {

// Draws the picture into the top 320 x 100 pixels of a cleared 320 x 200
// screen (palette 1) and returns it as a stored picture.
console::StoredPicture draw_title_picture(console::Console& console);

// The memory-image file of a stored picture: byte FDh, segment word, offset
// word, length word (little-endian), then the picture.
std::vector<std::uint8_t> memory_image(const console::StoredPicture& picture);

}  // namespace quibblo::tools
