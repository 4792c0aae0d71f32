// A short notice over the foot of the window, drawn at the window's own
// resolution: the text modes' 8 x 16 font enlarged by a whole factor,
// light on a dark box.
#pragma once

#include <pc/video_adapter.h>

#include <string_view>

namespace console {

struct NoticeBanner {
    Frame picture;  // empty when the window is too small for it
    int x = 0;      // of its top left corner in the window
    int y = 0;
};

// The banner of the text (lines parted by newlines) for a window of the size
// (pixels), centred at its foot; lines too long are cut, and nothing is shown
// when the lines do not all fit.
NoticeBanner notice_banner(std::string_view text, int window_width, int window_height);

}  // namespace console
