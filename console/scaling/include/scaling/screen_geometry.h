// Where the emulated screen goes in the window: 4:3 whatever the mode,
// letterboxed, and sharp (integer enlargement, then a linear step down).
#pragma once

#include <pc/video_adapter.h>
#include <session/settings.h>

namespace console {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The largest 4:3 rectangle centred in the output (pixels); black around it.
ScreenRect fit_4_3(int output_width, int output_height);

// Where the scaler puts the frame in the output: the largest rectangle of
// the picture's shape (4:3, or the frame's own with square pixels when not
// aspect) centred. The integer scaler's is as high as the largest whole
// multiple of the frame's rows that fits, and as wide as the shape makes
// that (the columns then scaled as sharp does); a frame whose rows or picture
// do not fit is fitted as by the others.
ScreenRect picture_rect(int output_width, int output_height, int frame_width, int frame_height,
                        Scaler scaler, bool aspect);

// Factors by which a frame is first enlarged with nearest-neighbour, the
// smallest whole numbers reaching the destination in each axis; the linear
// step from there down to the destination blurs only pixel edges.
struct Prescale {
    int x = 1;
    int y = 1;
    bool operator==(const Prescale&) const = default;
};
Prescale prescale_for(int frame_width, int frame_height, const ScreenRect& destination);
// Whether the enlargement alone fills the destination (no linear step).
bool scales_exactly(int frame_width, int frame_height, const ScreenRect& destination);

// The first window: scale times 320 x 240, or with scale 0 the largest such
// window of at most 960 x 720 that fills no more than 90% of the desktop.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize first_window_size(int scale, int desktop_width, int desktop_height);

// The frame enlarged with nearest-neighbour to 640 x 480, the 4:3 picture of
// every mode (each column of 640-wide modes kept, each of 320 doubled).
Frame frame_at_4_3(const Frame& frame);

}  // namespace console
