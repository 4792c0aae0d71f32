/*
 * Scales a frame by working out beforehand which one or two source pixels make up an output pixel
 * along each axis. scale keeps these taps until a size changes, has scaled_row stretch the needed
 * source rows sideways, and blends pairs of them downwards. Neighbouring output rows share the
 * stretched rows through two buffers, which hold good for one call.
 */
#include "sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace console {

namespace {

constexpr std::uint32_t full_weight = 256;

// Red and blue are weighed in one multiplication: the empty byte above each takes its product, and
// as the weights add up to 256 nothing overflows 32 bits. The masks then drop the fractions.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = full_weight - weight;
    const std::uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

// For 2 pixels on 3 the factor is 2 and the enlarged size 4; the centres fall at 0.17, 1.5 and
// 2.83, so the middle pixel is half of each source pixel (weight 128) and the outer ones are
// plain.
std::vector<SharpScaler::Tap> SharpScaler::taps(int source_size, int output_size) {
    std::vector<Tap> result(static_cast<std::size_t>(std::max(output_size, 0)));
    if (source_size <= 0 || output_size <= 0) {
        return result;
    }
    const int factor = std::max(1, (output_size + source_size - 1) / source_size);
    const int enlarged = source_size * factor;
    for (int i = 0; i < output_size; ++i) {
        // The output pixel's centre on the enlarged picture, in its pixels.
        const double centre = (i + 0.5) * enlarged / output_size - 0.5;
        const double left = std::floor(centre);
        const int first = std::clamp(static_cast<int>(left), 0, enlarged - 1);
        // At an exact multiple the last centre is the last enlarged pixel, and its neighbour would
        // lie past the end.
        const int second = std::clamp(static_cast<int>(left) + 1, 0, enlarged - 1);
        Tap& tap = result[i];
        tap.first = first / factor;
        tap.second = second / factor;
        tap.weight = tap.first == tap.second
                         ? 0
                         : static_cast<std::uint32_t>(std::lround((centre - left) * full_weight));
        // A weight may also round to 0; dropping the second pixel then keeps scale from counting a
        // source row that adds nothing.
        if (tap.weight == 0) {
            tap.second = tap.first;
        }
    }
    return result;
}

// Relies on columns_ and width_ being set for this frame. The pointer holds until the slot takes
// another row, so two rows needed together must use different slots.
const std::uint32_t* SharpScaler::scaled_row(const Frame& frame, int row, int slot) {
    std::vector<std::uint32_t>& buffer = row_buffers_[slot];
    if (buffered_row_[slot] != row) {
        const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(row) * frame.width];
        for (int x = 0; x < width_; ++x) {
            const Tap& tap = columns_[x];
            buffer[x] = tap.weight == 0 ? source[tap.first]
                                        : blend(source[tap.first], source[tap.second], tap.weight);
        }
        buffered_row_[slot] = row;
    }
    return buffer.data();
}

SharpScaler::Rows SharpScaler::scale(const Frame& frame, int width, int height,
                                     std::span<std::uint32_t> out, int pitch_pixels, int first_row,
                                     int last_row) {
    // The last row needs only width pixels, not a full pitch.
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0 ||
        pitch_pixels < width ||
        out.size() < static_cast<std::size_t>(pitch_pixels) * (height - 1) + width) {
        return {};
    }
    if (frame.width != source_width_ || frame.height != source_height_ || width != width_ ||
        height != height_) {
        columns_ = taps(frame.width, width);
        rows_ = taps(frame.height, height);
        source_width_ = frame.width;
        source_height_ = frame.height;
        width_ = width;
        height_ = height;
        for (auto& buffer : row_buffers_) {
            buffer.resize(static_cast<std::size_t>(width));
        }
    }
    // The frame's pixels are new on every call.
    buffered_row_[0] = buffered_row_[1] = -1;
    Rows written{height, 0};
    for (int y = 0; y < height; ++y) {
        const Tap& tap = rows_[y];
        // An output row that merely blends in a wanted source row is written too: with 2 rows on
        // 3, source row 1 rewrites output rows 1 and 2.
        if (tap.second < first_row || tap.first > last_row) {
            continue;
        }
        written.begin = std::min(written.begin, y);
        written.end = y + 1;
        // Source rows come in order: even rows in one slot, odd in the other.
        const std::uint32_t* first = scaled_row(frame, tap.first, tap.first & 1);
        std::uint32_t* target = &out[static_cast<std::size_t>(y) * pitch_pixels];
        if (tap.weight == 0) {
            std::memcpy(target, first, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* second = scaled_row(frame, tap.second, tap.second & 1);
        for (int x = 0; x < width; ++x) {
            target[x] = blend(first[x], second[x], tap.weight);
        }
    }
    return written.end == 0 ? Rows{} : written;
}

}  // namespace console
