// A short notice in the window, drawn at the window's own resolution where
// the presentation's rules put it: the text modes' 8 x 16 font enlarged by
// a whole factor, light on a dark box, the box translucent over the picture.
#pragma once

#include <pc/video_adapter.h>
#include <scaling/screen_geometry.h>

#include <string_view>

namespace console {

struct NoticeBanner {
    Frame picture;  // 0xAARRGGBB; empty when the window is too small for it
    int x = 0;      // of its top left corner in the window
    int y = 0;
    bool see_through = false;  // over the picture: the box translucent
};

// Light text on a dark box, whose alpha over the picture lets the program's
// text beneath still read.
inline constexpr std::uint32_t notice_text_rgb = 0xF0F0F0;
inline constexpr std::uint32_t notice_box_rgb = 0x303030;
inline constexpr std::uint32_t notice_see_through_alpha = 0x90;

// The banner of the text (lines parted by newlines) for a window of the size
// (pixels) whose picture is at the rectangle.
NoticeBanner notice_banner(std::string_view text, int window_width, int window_height,
                           const ScreenRect& picture);

}  // namespace console
