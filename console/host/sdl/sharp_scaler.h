// Sharp bilinear scaling on the processor: the result of enlarging a frame
// by whole factors with nearest-neighbour and stepping down linearly to the
// destination, computed in one pass. Pixel centres keep their colours; only
// the pixel edges that fall between output pixels are blended.
#pragma once

#include "../../pc/video_adapter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace console {

class SharpScaler {
public:
    struct Rows {
        int begin = 0;
        int end = 0;  // empty when begin == end
    };

    // Writes the frame scaled to width x height into out, pitch_pixels apart
    // row to row, 0xRRGGBB like the frame: the output rows that show source
    // rows first_row to last_row, which it returns.
    Rows scale(const Frame& frame, int width, int height, std::span<std::uint32_t> out,
               int pitch_pixels, int first_row, int last_row);

    // One output pixel along an axis: source pixels first and second, the
    // second weighing weight / 256.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    // The taps of an axis of source_size pixels shown on output_size.
    static std::vector<Tap> taps(int source_size, int output_size);

private:
    const std::uint32_t* scaled_row(const Frame& frame, int row, int slot);

    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    int source_width_ = 0;
    int source_height_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Two source rows scaled across, the last two used.
    std::vector<std::uint32_t> row_buffers_[2];
    int buffered_row_[2] = {-1, -1};
};

}  // namespace console
