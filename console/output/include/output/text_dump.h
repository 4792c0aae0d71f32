#pragma once

#include <pc/video_adapter.h>

#include <string>

namespace console {

// The screen's text, 25 lines with trailing blanks removed. Graphics cells
// show the printable character whose glyph their pixels form in one colour
// on another, a blank when the cell is one colour, and "?" otherwise.
std::string text_dump(const VideoAdapter& video);

}  // namespace console
