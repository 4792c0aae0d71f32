/*
 * Reads the picture file's headers from raw bytes and builds the table of frame starts used for
 * drawing. parse_header takes the fields as they are, check_header judges them, and index_frames
 * walks from frame to frame by their lengths. It stores each start first, because frame_header
 * looks it up in the table. frame_header makes no bounds check of its own, so the picture must
 * have been indexed before other code calls it.
 */
#include "picture_file.h"

#include "error_codes.h"

#include <algorithm>

namespace trotwell {
namespace {

// A byte past the end counts as 0: with 9 bytes read, the word at offset 8 has only its low byte.
std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint16_t low = offset < bytes.size() ? bytes[offset] : 0;
    const std::uint16_t high = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
    return static_cast<std::uint16_t>(low | high << 8);
}

// draw_frame refuses frames outside these same limits before it reads a row, so index_frames can
// leave their rows unchecked. The two tests must stay in step.
bool size_can_be_drawn(const FrameHeader& frame) {
    return frame.row_words >= 1 && frame.row_words <= max_row_words &&
           frame.last_row <= max_last_row;
}

}  // namespace

PictureHeader parse_header(std::span<const std::uint8_t> bytes_read) {
    const auto bytes = bytes_read.first(std::min(bytes_read.size(), picture_header_bytes));
    return PictureHeader{
        .file_length = word_at(bytes, 0),
        .zero_word = word_at(bytes, 2),
        .frame_count = word_at(bytes, 8),
        .first_frame_offset = word_at(bytes, 11),
        .pixel_data_offset = word_at(bytes, 13),
    };
}

std::int16_t check_header(const PictureHeader& header, std::size_t bytes_read) {
    if (header.frame_count > max_frames) {
        return error_code::too_many_frames;
    }
    if (header.frame_count == 0) {
        return error_code::no_frames;
    }
    if (header.zero_word != 0) {
        return error_code::zero_word_set;
    }
    if (header.file_length == 30) {
        return error_code::bad_file_length;
    }
    // A file of at most 8 bytes has already ended as no_frames, because its count reads as 0; this
    // test is left for 9 to 25 bytes.
    if (bytes_read < picture_header_bytes) {
        return error_code::read_failed;
    }
    // A file cannot be shorter than its own header, and rows at offset 0
    // would be the frame header itself.
    if (header.file_length < picture_header_bytes) {
        return error_code::bad_file_length;
    }
    if (header.pixel_data_offset == 0) {
        return error_code::zero_word_set;
    }
    return error_code::none;
}

std::int16_t index_frames(const PictureHeader& header, std::span<const std::uint8_t> data,
                          Picture& picture) {
    if (const std::int16_t code = check_header(header, data.size()); code != error_code::none) {
        return code;
    }
    if (data.size() < header.file_length) {
        return error_code::read_failed;
    }
    // Bytes beyond the stated length are cut off here, so the checks below measure against
    // file_length and not against what was read.
    picture.data = data.first(header.file_length);
    picture.header = header;
    picture.frame_count = header.frame_count;
    std::uint32_t start = header.first_frame_offset;
    for (int n = 1; n <= picture.frame_count; ++n) {
        // The whole 10-byte frame header has to fit before frame_header takes it from the data.
        if (start + frame_header_bytes > picture.data.size()) {
            return error_code::too_many_frames;  // the file does not hold them all
        }
        picture.frame_starts[n - 1] = start;
        const FrameHeader frame = frame_header(picture, n);
        if (!frame.held && size_can_be_drawn(frame)) {
            // A frame at 26 with pixel offset 10, last row 99 and 20 words a row ends at 26 + 10 +
            // 100 * 40 = 4036.
            const std::uint32_t rows_end =
                start + header.pixel_data_offset + (frame.last_row + 1u) * 2u * frame.row_words;
            if (rows_end > picture.data.size()) {
                return error_code::too_many_frames;
            }
        }
        // A length of 0 leaves start where it is, so the next number names the same frame; the
        // loop still ends, as it counts frames and not bytes.
        start += frame.length;
    }
    return error_code::none;
}

// n must lie between 1 and the frame count, which clamp_frame sees to for draw_frame; the table
// itself counts from 0.
FrameHeader frame_header(const Picture& picture, int n) {
    const auto frame = picture.data.subspan(picture.frame_starts[n - 1], frame_header_bytes);
    return FrameHeader{
        .last_row = word_at(frame, 2),
        .row_words = word_at(frame, 4),
        .length = word_at(frame, 6),
        .held =
            picture.header.pixel_data_offset == standard_pixel_data_offset && frame[8] == hold_mark,
    };
}

int clamp_frame(const Picture& picture, int n) {
    if (n > picture.frame_count) {
        return picture.frame_count;
    }
    return n < 1 ? 1 : n;
}

}  // namespace trotwell
