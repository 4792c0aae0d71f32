#include <scaling/screen_geometry.h>

#include <algorithm>
#include <cmath>

namespace console {

namespace {

constexpr int base_width_px = 320;
constexpr int base_height_px = 240;
constexpr int largest_first_scale = 3;
constexpr int screenshot_width_px = 640;
constexpr int screenshot_height_px = 480;
// How far from the picture's shape an integer rectangle may be, as a ratio,
// and still win by its size.
constexpr double integer_shape_tolerance = 1.15;

int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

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
    if (scaler != Scaler::integer || frame_width <= 0 || frame_height <= 0 ||
        frame_width > output_width || frame_height > output_height) {
        return fitted;
    }
    const int most_x = output_width / frame_width;
    const int most_y = output_height / frame_height;
    const double wanted = static_cast<double>(shape_width) / shape_height;
    int best_x = 1;
    int best_y = 1;
    double best_error = 0;
    long long best_area = -1;
    for (int fy = 1; fy <= most_y; ++fy) {
        for (int fx = 1; fx <= most_x; ++fx) {
            if (!aspect && fx != fy) {
                continue;
            }
            const double shape = static_cast<double>(fx * frame_width) / (fy * frame_height);
            const double error = std::abs(std::log(shape / wanted));
            const long long area = static_cast<long long>(fx) * fy;
            const bool close = error <= std::log(integer_shape_tolerance);
            const bool best_close = best_error <= std::log(integer_shape_tolerance);
            const bool better =
                best_area < 0 || (close && !best_close) ||
                (close && best_close && area > best_area) ||
                (!close && !best_close &&
                 (error < best_error - 1e-9 || (error < best_error + 1e-9 && area > best_area)));
            if (better) {
                best_x = fx;
                best_y = fy;
                best_error = error;
                best_area = area;
            }
        }
    }
    const int width = best_x * frame_width;
    const int height = best_y * frame_height;
    return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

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
