// The screen as a video's picture: the luma and colour planes of 4:2:0 in
// BT.601's limited range, each scaled sharp from the screen to its own size
// (the colour planes to half the width and height), so that colour is
// sampled at the centre of each 2 x 2 block, as players put it back.
#pragma once

#include "mp4_writer.h"

#include <pc/video_adapter.h>
#include <scaling/frame_scaler.h>

#include <cstdint>
#include <vector>

namespace console {

class YuvScaler {
public:
    // Both even.
    YuvScaler(int width, int height);
    const YuvPicture& scale(const Frame& screen);

private:
    FrameScaler luma_scaler_;
    FrameScaler colour_scaler_;
    Frame packed_;  // the screen as Y, Cb, Cr bytes in place of R, G, B
    Frame luma_;
    Frame colour_;
    YuvPicture picture_;
};

}  // namespace console
