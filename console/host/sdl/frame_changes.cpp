/*
 * Compares two frames in bands of rows and returns the rectangles that hold the differences. Each
 * band gives at most one rectangle, from its outermost differing rows and columns. It is then
 * merged into the last rectangle found, if that wastes few pixels, or added after it, so the
 * result runs from top to bottom.
 */
#include <window/frame_changes.h>

#include <algorithm>
#include <cstring>

namespace console {

namespace {

// Source pixels a joined rectangle may add: about what scaling and sending
// one more rectangle costs.
constexpr long join_slack_pixels = 256;

long area(const ScreenRect& rect) {
    return static_cast<long>(rect.width) * rect.height;
}

ScreenRect joined(const ScreenRect& a, const ScreenRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<ScreenRect> frame_changes(const Frame& frame, const Frame& before) {
    std::vector<ScreenRect> changes;
    const int width = frame.width;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int band = 0; band < frame.height; band += changes_band_rows) {
        // An empty span: with left past the last column and right before the first, the first
        // differing row is searched from both edges.
        int left = width;
        int right = -1;
        int top = -1;
        int bottom = -1;
        for (int y = band; y < std::min(band + changes_band_rows, frame.height); ++y) {
            const std::uint32_t* now = &frame.pixels[static_cast<std::size_t>(y) * width];
            const std::uint32_t* was = &before.pixels[static_cast<std::size_t>(y) * width];
            if (std::memcmp(now, was, row_bytes) == 0) {
                continue;
            }
            // Only columns outside the band's span so far can widen it.
            int x = 0;
            while (x < left && now[x] == was[x]) {
                ++x;
            }
            left = std::min(left, x);
            x = width - 1;
            while (x > right && now[x] == was[x]) {
                --x;
            }
            right = std::max(right, x);
            top = top < 0 ? y : top;
            bottom = y;
        }
        if (top < 0) {
            continue;
        }
        const ScreenRect changed{left, top, right - left + 1, bottom - top + 1};
        if (!changes.empty()) {
            const ScreenRect both = joined(changes.back(), changed);
            // Two changes of 10 x 8 straight above each other join: 160 pixels against 80 + 80 +
            // 256. With the lower one 100 columns further right, the joined rectangle would be 110
            // x 16 = 1760 pixels against 416, so they stay apart.
            if (area(both) <= area(changes.back()) + area(changed) + join_slack_pixels) {
                changes.back() = both;
                continue;
            }
        }
        changes.push_back(changed);
    }
    return changes;
}

}  // namespace console
