// What a window drawn on the processor has to scale again: the parts of a
// frame that differ from the frame shown before it.
#pragma once

#include <pc/video_adapter.h>
#include <scaling/screen_geometry.h>

#include <vector>

namespace console {

// Rectangles of frame's pixels (in frame pixels) that hold every pixel that
// differs from before, a frame of the same size: in each band of
// changes_band_rows rows, the rows and the columns from the first that
// differs to the last; a band is joined to the rectangle above it where the
// joined one is little larger than the two. None when nothing differs.
constexpr int changes_band_rows = 8;
std::vector<ScreenRect> frame_changes(const Frame& frame, const Frame& before);

}  // namespace console
