// Scaling a frame on the processor into the window's pixels, one of the
// scalers: sharp (the frame enlarged by whole factors with nearest-neighbour
// and stepped down linearly to the destination, in one pass: pixel centres
// keep their colours, only the edges that fall between output pixels are
// blended), integer (the same on a rectangle a whole multiple of the rows
// high: rows copied only), smooth (bilinear) and crt (sharp, each source row shaded as a scan
// line, bright pixels glowing a little into their neighbours).
#pragma once

#include <pc/video_adapter.h>
#include <scaling/screen_geometry.h>
#include <session/settings.h>

#include <cstdint>
#include <span>
#include <vector>

namespace console {

class FrameScaler {
public:
    explicit FrameScaler(Scaler scaler = Scaler::sharp) : scaler_(scaler) {}
    void set_scaler(Scaler scaler);

    // Writes the frame scaled to width x height into out, pitch_pixels apart
    // row to row, 0xRRGGBB like the frame: only the output pixels that show
    // the frame's pixels in changed, whose rectangle it returns (empty when
    // there are none).
    ScreenRect scale(const Frame& frame, int width, int height, std::span<std::uint32_t> out,
                     int pitch_pixels, const ScreenRect& changed);
    // The whole frame scaled into picture, which keeps its size.
    void scale_into(const Frame& frame, Frame& picture);

    // One output pixel along an axis: source pixels first and second, the
    // second weighing weight / 256.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    // The taps of an axis of source_size pixels shown on output_size: sharp
    // (whole-factor enlargement first) or plain linear.
    static std::vector<Tap> taps(int source_size, int output_size, bool sharp = true);

    // The crt scaler's weights per output row, of the picture and of the glow
    // (their sum at most 256): full in the middle of a source row, dark at
    // its edges; the scan lines fade out when a source row gets fewer than
    // two output rows, where they would beat against the pixels.
    struct Shade {
        std::uint32_t picture = 0;
        std::uint32_t glow = 0;
    };
    static std::vector<Shade> scan_lines(int source_height, int output_height);

private:
    // Source row scaled across output columns begin to end (exclusive).
    const std::uint32_t* scaled_row(const Frame& frame, int row, int slot, int begin, int end);

    Scaler scaler_;
    std::vector<Tap> columns_;
    std::vector<int> column_sources_;   // each column's first tap
    std::vector<int> blended_columns_;  // the columns that blend two, in order
    std::vector<Tap> rows_;
    std::vector<Shade> shades_;
    int source_width_ = 0;
    int source_height_ = 0;
    int width_ = 0;
    int height_ = 0;
    // The last two source rows scaled, in one call; crt shades a blended
    // row from line_.
    std::vector<std::uint32_t> row_buffers_[2];
    int buffered_row_[2] = {-1, -1};
    std::vector<std::uint32_t> line_;
};

}  // namespace console
