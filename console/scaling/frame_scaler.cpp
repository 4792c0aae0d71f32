#include <scaling/frame_scaler.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace console {

namespace {

constexpr std::uint32_t full_weight = 256;
// The crt look: the middle of a scan line at picture_weight, its edges
// darker by up to scan_depth, and glow_weight of the pixel and its two
// neighbours (1:2:1) added everywhere.
constexpr std::uint32_t glow_weight = 32;
constexpr std::uint32_t picture_weight = full_weight - glow_weight;
constexpr double scan_depth = 0.5;

constexpr std::uint32_t red_blue = 0xFF00FF;
constexpr std::uint32_t green = 0x00FF00;

std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = full_weight - weight;
    const std::uint32_t rb = ((a & red_blue) * keep + (b & red_blue) * weight) >> 8;
    const std::uint32_t g = ((a & green) * keep + (b & green) * weight) >> 8;
    return (rb & red_blue) | (g & green);
}

// out = a * (256 - weight) + b * weight, row by row, as blend() does it:
// channel by channel, each byte in 16 bits, which the vectoriser takes.
void blend_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out, int count,
                std::uint32_t weight) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(a);
    const auto* second = reinterpret_cast<const std::uint8_t*>(b);
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    const auto keep = static_cast<std::uint16_t>(full_weight - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) * 4; ++i) {
        target[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(first[i] * keep + second[i] * take) >> 8);
    }
}

}  // namespace

void FrameScaler::set_scaler(Scaler scaler) {
    scaler_ = scaler;
    source_width_ = 0;  // the taps are made again
}

std::vector<FrameScaler::Tap> FrameScaler::taps(int source_size, int output_size, bool sharp) {
    std::vector<Tap> result(static_cast<std::size_t>(std::max(output_size, 0)));
    if (source_size <= 0 || output_size <= 0) {
        return result;
    }
    const int factor = sharp ? std::max(1, (output_size + source_size - 1) / source_size) : 1;
    const int enlarged = source_size * factor;
    for (int i = 0; i < output_size; ++i) {
        // The output pixel's centre on the enlarged picture, in its pixels.
        const double centre = (i + 0.5) * enlarged / output_size - 0.5;
        const double left = std::floor(centre);
        const int first = std::clamp(static_cast<int>(left), 0, enlarged - 1);
        const int second = std::clamp(static_cast<int>(left) + 1, 0, enlarged - 1);
        Tap& tap = result[i];
        tap.first = first / factor;
        tap.second = second / factor;
        tap.weight = tap.first == tap.second
                         ? 0
                         : static_cast<std::uint32_t>(std::lround((centre - left) * full_weight));
        if (tap.weight == 0) {
            tap.second = tap.first;
        }
    }
    return result;
}

std::vector<FrameScaler::Shade> FrameScaler::scan_lines(int source_height, int output_height) {
    std::vector<Shade> result(static_cast<std::size_t>(std::max(output_height, 0)));
    if (source_height <= 0 || output_height <= 0) {
        return result;
    }
    const double rows_per_line = static_cast<double>(output_height) / source_height;
    const double depth = scan_depth * std::clamp(rows_per_line - 1, 0.0, 1.0);
    for (int y = 0; y < output_height; ++y) {
        const double position = (y + 0.5) / rows_per_line;
        // 0 in the middle of the source row, 1 at its edges.
        const double off_middle = std::abs(position - std::floor(position) - 0.5) * 2;
        result[y].picture = static_cast<std::uint32_t>(
            std::lround(picture_weight * (1 - depth * off_middle * off_middle)));
        result[y].glow = glow_weight;
    }
    return result;
}

const std::uint32_t* FrameScaler::scaled_row(const Frame& frame, int row, int slot, int begin,
                                             int end) {
    std::vector<std::uint32_t>& buffer = row_buffers_[slot];
    if (buffered_row_[slot] != row) {
        const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(row) * frame.width];
        // Copies first, then the few pixels that fall between two.
        const int* sources = column_sources_.data();
        std::uint32_t* out = buffer.data();
        for (int x = begin; x < end; ++x) {
            out[x] = source[sources[x]];
        }
        const auto from = std::lower_bound(blended_columns_.begin(), blended_columns_.end(), begin);
        for (auto x = from; x != blended_columns_.end() && *x < end; ++x) {
            const Tap& tap = columns_[*x];
            buffer[*x] = blend(source[tap.first], source[tap.second], tap.weight);
        }
        buffered_row_[slot] = row;
    }
    return buffer.data();
}

namespace {

// The output pixels along an axis whose taps reach source pixels begin to
// end (exclusive); the taps run in order.
std::pair<int, int> reach(const std::vector<FrameScaler::Tap>& taps, int begin, int end) {
    const auto first =
        std::partition_point(taps.begin(), taps.end(),
                             [begin](const FrameScaler::Tap& tap) { return tap.second < begin; });
    const auto last = std::partition_point(
        first, taps.end(), [end](const FrameScaler::Tap& tap) { return tap.first < end; });
    return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

// target = line * picture + (left + 2 line + right) / 4 * glow for columns
// begin to end, the sum of the weights at most 256 so that no channel carries
// into the next; the row's end pixels are their own outer neighbours.
void shade(const std::uint32_t* line, std::uint32_t* target, int begin, int end, int width,
           FrameScaler::Shade shade) {
    const std::uint32_t own = shade.picture + shade.glow / 2;
    const std::uint32_t side = shade.glow / 4;
    for (int x = begin; x < end; ++x) {
        const std::uint32_t pixel = line[x];
        const std::uint32_t left = line[x > 0 ? x - 1 : x];
        const std::uint32_t right = line[x + 1 < width ? x + 1 : x];
        const std::uint32_t rb =
            ((pixel & red_blue) * own + ((left & red_blue) + (right & red_blue)) * side) >> 8;
        const std::uint32_t g =
            ((pixel & green) * own + ((left & green) + (right & green)) * side) >> 8;
        target[x] = (rb & red_blue) | (g & green);
    }
}

}  // namespace

void FrameScaler::scale_into(const Frame& frame, Frame& picture) {
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    scale(frame, picture.width, picture.height, picture.pixels, picture.width,
          {0, 0, frame.width, frame.height});
}

ScreenRect FrameScaler::scale(const Frame& frame, int width, int height,
                              std::span<std::uint32_t> out, int pitch_pixels,
                              const ScreenRect& changed) {
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0 ||
        pitch_pixels < width ||
        out.size() < static_cast<std::size_t>(pitch_pixels) * (height - 1) + width) {
        return {};
    }
    if (frame.width != source_width_ || frame.height != source_height_ || width != width_ ||
        height != height_) {
        const bool sharp = scaler_ != Scaler::smooth;
        columns_ = taps(frame.width, width, sharp);
        column_sources_.clear();
        blended_columns_.clear();
        for (int x = 0; x < width; ++x) {
            column_sources_.push_back(columns_[x].first);
            if (columns_[x].weight != 0) {
                blended_columns_.push_back(x);
            }
        }
        rows_ = taps(frame.height, height, sharp);
        shades_ = scaler_ == Scaler::crt ? scan_lines(frame.height, height) : std::vector<Shade>{};
        source_width_ = frame.width;
        source_height_ = frame.height;
        width_ = width;
        height_ = height;
        for (auto& buffer : row_buffers_) {
            buffer.resize(static_cast<std::size_t>(width));
        }
        line_.resize(shades_.empty() ? 0 : static_cast<std::size_t>(width));
    }
    auto [left, right] = reach(columns_, changed.x, changed.x + changed.width);
    const auto [top, bottom] = reach(rows_, changed.y, changed.y + changed.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    const bool shaded = !shades_.empty();
    // Each crt pixel glows into its neighbours, which are scaled too.
    if (shaded) {
        left = std::max(left - 1, 0);
        right = std::min(right + 1, width);
    }
    const int scaled_begin = shaded ? std::max(left - 1, 0) : left;
    const int scaled_end = shaded ? std::min(right + 1, width) : right;
    // The frame's pixels are new on every call.
    buffered_row_[0] = buffered_row_[1] = -1;
    for (int y = top; y < bottom; ++y) {
        const Tap& tap = rows_[y];
        // Source rows come in order: even rows in one slot, odd in the other.
        const std::uint32_t* first =
            scaled_row(frame, tap.first, tap.first & 1, scaled_begin, scaled_end);
        std::uint32_t* target = &out[static_cast<std::size_t>(y) * pitch_pixels];
        std::uint32_t* blended = shaded ? line_.data() : target;
        if (tap.weight == 0) {
            std::memcpy(
                blended + scaled_begin, first + scaled_begin,
                static_cast<std::size_t>(scaled_end - scaled_begin) * sizeof(std::uint32_t));
        } else {
            const std::uint32_t* second =
                scaled_row(frame, tap.second, tap.second & 1, scaled_begin, scaled_end);
            blend_rows(first + scaled_begin, second + scaled_begin, blended + scaled_begin,
                       scaled_end - scaled_begin, tap.weight);
        }
        if (shaded) {
            shade(blended, target, left, right, width, shades_[y]);
        }
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace console
