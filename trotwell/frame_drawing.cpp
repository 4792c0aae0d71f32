/*
 * Turns a frame's stored rows into runs of bytes written at video memory offsets. draw_frame
 * clamps the frame number, reads the frame header and refuses a size it cannot draw before the
 * first write; line_offset then finds the bank and place of each row.
 */
#include "frame_drawing.h"

#include "error_codes.h"

namespace trotwell {

std::size_t line_offset(int line) {
    const auto row = static_cast<std::size_t>(line / 2);
    return (line % 2 == 0 ? 0 : odd_bank_offset) + line_bytes * row;
}

std::int16_t draw_frame(const Picture& picture, int n, const VideoWrite& write) {
    const int frame = clamp_frame(picture, n);
    const FrameHeader header = frame_header(picture, frame);
    if (header.held) {
        return error_code::none;
    }
    if (header.row_words == 0 || header.row_words > max_row_words) {
        return error_code::bad_row_width;
    }
    if (header.last_row > max_last_row) {
        return error_code::too_many_rows;
    }
    const std::size_t row_bytes = 2u * header.row_words;
    const std::size_t rows_start =
        picture.frame_starts[frame - 1] + picture.header.pixel_data_offset;
    for (int r = 0; r <= header.last_row; ++r) {
        const int line = frame_top_line + r;
        if (line > screen_last_line) {
            break;
        }
        write(
            line_offset(line) + frame_left_byte,
            picture.data.subspan(rows_start + static_cast<std::size_t>(r) * row_bytes, row_bytes));
    }
    return error_code::none;
}

}  // namespace trotwell
