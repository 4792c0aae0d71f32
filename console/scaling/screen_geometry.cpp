/*
 * Integer arithmetic for placing and enlarging a frame. picture_rect picks the shape and has
 * fit_shape centre it; the rectangle it returns is the kind of destination that prescale_for and
 * scales_exactly take. frame_at_4_3 stands apart, as it copies pixels to a fixed size and needs no
 * output rectangle.
 */
#include <scaling/screen_geometry.h>

#include <algorithm>

namespace console {

namespace {

constexpr int base_width_px = 320;
constexpr int base_height_px = 240;
constexpr int largest_first_scale = 3;
constexpr int screenshot_width_px = 640;
constexpr int screenshot_height_px = 480;

// Rounds up for a of 0 or more and b above 0: 700 over 320 gives 1019 / 320 = 3.
int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

// Tries the full width first and turns to the full height when that is too tall. For 4:3 in 1920 x
// 1080 the height would be 1440, so the picture becomes 1440 x 1080 at x 240. A size of zero or
// less gives the empty rectangle.
ScreenRect fit_shape(int output_width, int output_height, int shape_width, int shape_height) {
    if (output_width <= 0 || output_height <= 0 || shape_width <= 0 || shape_height <= 0) {
        return {};
    }
    int width = output_width;
    int height =
        static_cast<int>(static_cast<long long>(output_width) * shape_height / shape_width);
    if (height > output_height) {
        height = output_height;
        width =
            static_cast<int>(static_cast<long long>(output_height) * shape_width / shape_height);
    }
    return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

}  // namespace

ScreenRect fit_4_3(int output_width, int output_height) {
    return fit_shape(output_width, output_height, 4, 3);
}

ScreenRect picture_rect(int output_width, int output_height, int frame_width, int frame_height,
                        Scaler scaler, bool aspect) {
    const int shape_width = aspect ? 4 : frame_width;
    const int shape_height = aspect ? 3 : frame_height;
    const ScreenRect fitted = fit_shape(output_width, output_height, shape_width, shape_height);
    // The frame's sizes are divisors below, so an empty frame must leave here.
    if (scaler != Scaler::integer || frame_width <= 0 || frame_height <= 0) {
        return fitted;
    }
    // The largest whole multiple of the rows whose picture fits; its width
    // follows the picture's shape (the same multiple for square pixels).
    const int rows_fitting =
        aspect ? std::min(output_height, output_width * 3 / 4)
               : std::min(output_height, output_width * frame_height / frame_width);
    // A 320 x 200 frame in 1920 x 1080 with aspect has 1080 rows to fill: factor 5, height 1000,
    // width 1333, placed at 293, 40.
    const int factor = rows_fitting / frame_height;
    if (factor == 0) {
        return fitted;
    }
    const int height = factor * frame_height;
    const int width = aspect ? height * 4 / 3 : factor * frame_width;
    return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

// 320 x 200 into 1333 x 1000 gives 5 and 5, an enlargement to 1600 x 1000 that the linear step
// narrows to 1333. An empty destination still gives factors of 1.
Prescale prescale_for(int frame_width, int frame_height, const ScreenRect& destination) {
    if (frame_width <= 0 || frame_height <= 0) {
        return {};
    }
    return {std::max(1, ceil_div(destination.width, frame_width)),
            std::max(1, ceil_div(destination.height, frame_height))};
}

bool scales_exactly(int frame_width, int frame_height, const ScreenRect& destination) {
    const Prescale factors = prescale_for(frame_width, frame_height, destination);
    return frame_width * factors.x == destination.width &&
           frame_height * factors.y == destination.height;
}

// A positive scale is taken as it is, whatever the desktop. With scale 0 a 1366 x 768 desktop
// allows 1229 / 320 = 3 across but 691 / 240 = 2 down, so the window is 640 x 480; a tiny desktop
// still gets scale 1.
WindowSize first_window_size(int scale, int desktop_width, int desktop_height) {
    if (scale <= 0) {
        scale = std::min({largest_first_scale, desktop_width * 9 / 10 / base_width_px,
                          desktop_height * 9 / 10 / base_height_px});
        scale = std::max(scale, 1);
    }
    return {scale * base_width_px, scale * base_height_px};
}

Frame frame_at_4_3(const Frame& frame) {
    Frame scaled{screenshot_width_px, screenshot_height_px, {}};
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    if (frame.width <= 0 || frame.height <= 0) {
        return scaled;
    }
    for (int y = 0; y < scaled.height; ++y) {
        // Rounding down keeps source_y below the frame's height. With 200 rows, output rows 0 to 2
        // show row 0 and rows 3 and 4 show row 1, so rows are repeated three or two times.
        const int source_y = y * frame.height / scaled.height;
        const std::uint32_t* row = &frame.pixels[static_cast<std::size_t>(source_y) * frame.width];
        std::uint32_t* out = &scaled.pixels[static_cast<std::size_t>(y) * scaled.width];
        for (int x = 0; x < scaled.width; ++x) {
            out[x] = row[x * frame.width / scaled.width];
        }
    }
    return scaled;
}

}  // namespace console
