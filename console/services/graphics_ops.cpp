#include <console/graphics_ops.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace console {

namespace {

// Lines reaching further than this are first cut back to it, so that the
// exact integer stepping cannot overflow.
constexpr std::int64_t line_limit_px = 1 << 20;
// Window mappings are clamped to this: far off the screen, safe to clip.
constexpr double mapped_limit_px = 1e6;
constexpr std::size_t picture_header_bytes = 4;

struct Segment {
    std::int64_t x1, y1, x2, y2;
};

// Cuts the segment to the square of +-line_limit_px (Liang-Barsky); false
// when none of it lies inside. Segments already inside are kept exact.
bool cut_to_limit(Segment& s) {
    const auto inside = [](std::int64_t v) { return v >= -line_limit_px && v <= line_limit_px; };
    if (inside(s.x1) && inside(s.y1) && inside(s.x2) && inside(s.y2)) {
        return true;
    }
    const double limit = line_limit_px;
    const double x = static_cast<double>(s.x1), y = static_cast<double>(s.y1);
    const double dx = static_cast<double>(s.x2 - s.x1), dy = static_cast<double>(s.y2 - s.y1);
    // The part inside satisfies p * t <= q for each edge.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x + limit, limit - x, y + limit, limit - y};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
        } else if (p[i] < 0) {
            t0 = std::max(t0, q[i] / p[i]);
        } else {
            t1 = std::min(t1, q[i] / p[i]);
        }
    }
    if (t0 > t1) {
        return false;
    }
    s = {std::llround(x + t0 * dx), std::llround(y + t0 * dy), std::llround(x + t1 * dx),
         std::llround(y + t1 * dy)};
    return true;
}

// Bresenham along the major axis m from its smaller end: at step i the
// minor coordinate is n1 + floor((2 a i + d) / 2d), the nearest to the ideal
// line, so both end points are drawn. Only the steps within the screen's
// extent of the major axis are walked.
template <typename Plot>
void walk_line(std::int64_t m1, std::int64_t n1, std::int64_t m2, std::int64_t n2,
               std::int64_t major_size, Plot plot) {
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    const std::int64_t d = m2 - m1;
    const std::int64_t a = std::abs(n2 - n1);
    const std::int64_t step = n2 < n1 ? -1 : 1;
    const std::int64_t first = std::max<std::int64_t>(0, -m1);
    const std::int64_t last = std::min(d, major_size - 1 - m1);
    if (first > last) {
        return;
    }
    if (d == 0) {
        plot(m1, n1);
        return;
    }
    const std::int64_t numerator = 2 * a * first + d;
    std::int64_t n = n1 + step * (numerator / (2 * d));
    std::int64_t remainder = numerator % (2 * d);
    for (std::int64_t i = first; i <= last; ++i) {
        plot(m1 + i, n);
        remainder += 2 * a;
        if (remainder >= 2 * d) {
            remainder -= 2 * d;
            n += step;
        }
    }
}

// One row from xa to xb (xa <= xb), clipped.
void fill_row(VideoAdapter& video, std::int64_t xa, std::int64_t xb, std::int64_t y, int colour) {
    xa = std::max<std::int64_t>(xa, 0);
    xb = std::min<std::int64_t>(xb, video.width() - 1);
    if (y < 0 || y >= video.height() || xa > xb) {
        return;
    }
    video.fill_span(static_cast<int>(xa), static_cast<int>(xb), static_cast<int>(y), colour);
}

// For every pixel of the major axis within the major radius, plots the two
// points of the outline across it. Sweeping the columns closes the flat
// parts of the outline, sweeping the rows the steep ones.
template <typename Plot>
void sweep_outline(double centre_m, double centre_n, double radius_m, double radius_n,
                   int major_size, Plot plot) {
    const double reach = std::round(radius_m);
    const double first = std::max(0.0, centre_m - reach);
    const double last = std::min(major_size - 1.0, centre_m + reach);
    for (double m = first; m <= last; ++m) {
        const double ratio = radius_m > 0 ? (m - centre_m) / radius_m : 0;
        const double across = std::round(radius_n * std::sqrt(std::max(0.0, 1 - ratio * ratio)));
        plot(m, centre_n - across);
        plot(m, centre_n + across);
    }
}

int bits_per_pixel(const VideoAdapter& video) {
    return video.mode() == VideoMode::cga320 ? 2 : 4;
}

// Rounds to the nearest pixel, halves away from zero; NaN and far values go
// to the clamp limit.
int to_pixel(double value) {
    if (!(value >= -mapped_limit_px)) {
        return static_cast<int>(-mapped_limit_px);
    }
    // Halves away from zero; the truncating cast is much cheaper than lround.
    const double clamped = std::min(value, mapped_limit_px);
    return static_cast<int>(clamped + (clamped < 0 ? -0.5 : 0.5));
}

}  // namespace

void draw_line(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour) {
    Segment s{x1, y1, x2, y2};
    if (!video.graphics() || !cut_to_limit(s)) {
        return;
    }
    if (s.y1 == s.y2) {
        fill_row(video, std::min(s.x1, s.x2), std::max(s.x1, s.x2), s.y1, colour);
        return;
    }
    const auto plot = [&video, colour](std::int64_t x, std::int64_t y) {
        video.set_pixel(static_cast<int>(x), static_cast<int>(y), colour);
    };
    if (std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1)) {
        walk_line(s.x1, s.y1, s.x2, s.y2, video.width(), plot);
    } else {
        walk_line(s.y1, s.x1, s.y2, s.x2, video.height(),
                  [&plot](std::int64_t y, std::int64_t x) { plot(x, y); });
    }
}

void draw_box(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour) {
    draw_line(video, x1, y1, x2, y1, colour);
    draw_line(video, x1, y2, x2, y2, colour);
    draw_line(video, x1, y1, x1, y2, colour);
    draw_line(video, x2, y1, x2, y2, colour);
}

void fill_box(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour) {
    if (!video.graphics()) {
        return;
    }
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), video.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        fill_row(video, std::min(x1, x2), std::max(x1, x2), y, colour);
    }
}

void draw_circle(VideoAdapter& video, int x, int y, float radius, int colour) {
    if (!video.graphics() || !std::isfinite(radius) || radius < 0) {
        return;
    }
    const double y_scale = 4.0 / 3.0 * video.height() / video.width();
    const double radius_x = radius;
    const double radius_y = radius * y_scale;
    const auto plot = [&video, colour](double px, double py) {
        if (px >= 0 && py >= 0 && px < video.width() && py < video.height()) {
            video.set_pixel(static_cast<int>(px), static_cast<int>(py), colour);
        }
    };
    sweep_outline(x, y, radius_x, radius_y, video.width(), plot);
    sweep_outline(y, x, radius_y, radius_x, video.height(),
                  [&plot](double py, double px) { plot(px, py); });
}

void flood_fill(VideoAdapter& video, int x, int y, int fill, int border) {
    const int width = video.width();
    const int height = video.height();
    if (!video.graphics() || x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const int border_colour = border & (video.colour_count() - 1);
    // Each row touched is read from the screen once. Filled pixels are then
    // marked closed apart from their colour, so that pixels which had the
    // fill colour before are spread through rather than taken as walls.
    std::vector<std::uint8_t> open(static_cast<std::size_t>(width) * height, 0);
    std::vector<bool> row_read(height, false);
    const auto open_row = [&](int py) {
        std::uint8_t* row = open.data() + static_cast<std::size_t>(py) * width;
        if (!row_read[py]) {
            for (int px = 0; px < width; ++px) {
                row[px] = video.pixel(px, py) != border_colour;
            }
            row_read[py] = true;
        }
        return row;
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = open_row(sy);
        if (!row[sx]) {
            continue;
        }
        int left = sx;
        int right = sx;
        while (left > 0 && row[left - 1]) {
            --left;
        }
        while (right < width - 1 && row[right + 1]) {
            ++right;
        }
        video.fill_span(left, right, sy, fill);
        std::fill(row + left, row + right + 1, 0);
        // One seed for each run of open pixels above and below the span.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height) {
                continue;
            }
            const std::uint8_t* next = open_row(ny);
            for (int px = left; px <= right; ++px) {
                if (next[px] && (px == left || !next[px - 1])) {
                    seeds.emplace_back(px, ny);
                }
            }
        }
    }
}

StoredPicture capture_picture(const VideoAdapter& video, int x1, int y1, int x2, int y2) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), video.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), video.height() - 1);
    const bool empty = !video.graphics() || left > right || top > bottom;
    const int width = empty ? 0 : right - left + 1;
    const int height = empty ? 0 : bottom - top + 1;
    const int bpp = bits_per_pixel(video);
    const int width_bits = width * bpp;
    const std::size_t row_bytes = (width_bits + 7) / 8;

    StoredPicture picture(picture_header_bytes + row_bytes * height, 0);
    picture[0] = static_cast<std::uint8_t>(width_bits & 0xFF);
    picture[1] = static_cast<std::uint8_t>(width_bits >> 8);
    picture[2] = static_cast<std::uint8_t>(height & 0xFF);
    picture[3] = static_cast<std::uint8_t>(height >> 8);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = picture.data() + picture_header_bytes + r * row_bytes;
        for (int c = 0; c < width; ++c) {
            const int bit = c * bpp;
            row[bit / 8] |=
                static_cast<std::uint8_t>(video.pixel(left + c, top + r) << (8 - bpp - bit % 8));
        }
    }
    return picture;
}

bool put_picture(VideoAdapter& video, int x, int y, std::span<const std::uint8_t> picture,
                 PutMode mode) {
    if (!video.graphics() || picture.size() < picture_header_bytes) {
        return false;
    }
    const int bpp = bits_per_pixel(video);
    const int width_bits = picture[0] | picture[1] << 8;
    const int height = picture[2] | picture[3] << 8;
    if (width_bits == 0 || height == 0 || width_bits % bpp != 0) {
        return false;
    }
    const std::size_t row_bytes = (width_bits + 7) / 8;
    if (picture.size() - picture_header_bytes < row_bytes * height) {
        return false;
    }
    const int width = width_bits / bpp;
    const int max_colour = video.colour_count() - 1;
    // Only the rows and columns that land on the screen.
    const std::int64_t first_row = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t end_row = std::min<std::int64_t>(height, video.height() - std::int64_t{y});
    const std::int64_t first_column = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t end_column = std::min<std::int64_t>(width, video.width() - std::int64_t{x});
    for (std::int64_t r = first_row; r < end_row; ++r) {
        const std::uint8_t* row = picture.data() + picture_header_bytes + r * row_bytes;
        const int sy = static_cast<int>(y + r);
        for (std::int64_t c = first_column; c < end_column; ++c) {
            const int bit = static_cast<int>(c) * bpp;
            const int value = row[bit / 8] >> (8 - bpp - bit % 8) & max_colour;
            const int sx = static_cast<int>(x + c);
            switch (mode) {
                case PutMode::replace:
                    video.set_pixel(sx, sy, value);
                    break;
                case PutMode::invert:
                    video.set_pixel(sx, sy, max_colour - value);
                    break;
                case PutMode::exclusive_or:
                    video.set_pixel(sx, sy, video.pixel(sx, sy) ^ value);
                    break;
            }
        }
    }
    return true;
}

void GraphicsWindow::set(float x1, float y1, float x2, float y2) {
    const bool finite =
        std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    if (!finite || x1 == x2 || y1 == y2) {
        return;
    }
    x_scale_ = {};
    y_scale_ = {};
    x_min_ = std::min(x1, x2);
    x_max_ = std::max(x1, x2);
    y_min_ = std::min(y1, y2);
    y_max_ = std::max(y1, y2);
    active_ = true;
}

double GraphicsWindow::scale_for(Scale& scale, int size, double span) {
    if (scale.size != size) {
        scale = {size, (size - 1) / span};
    }
    return scale.pixels_per_unit;
}

int GraphicsWindow::pixel_x(float x, int screen_width) const {
    if (!active_) {
        return to_pixel(x);
    }
    return to_pixel((double{x} - x_min_) *
                    scale_for(x_scale_, screen_width, double{x_max_} - x_min_));
}

int GraphicsWindow::pixel_y(float y, int screen_height) const {
    if (!active_) {
        return to_pixel(y);
    }
    return to_pixel((double{y_max_} - y) *
                    scale_for(y_scale_, screen_height, double{y_max_} - y_min_));
}

float GraphicsWindow::window_y(int pixel_row, int screen_height) const {
    if (!active_) {
        return static_cast<float>(pixel_row);
    }
    return static_cast<float>(
        y_max_ - pixel_row / scale_for(y_scale_, screen_height, double{y_max_} - y_min_));
}

}  // namespace console
