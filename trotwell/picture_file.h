// The picture file TROTWELL.PIC: a 26-byte header, then frames of pixel rows
// already in the byte format of the 320 by 200 four-colour screen. All words
// are 16-bit little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace trotwell {

inline constexpr std::size_t picture_header_bytes = 26;
inline constexpr std::size_t frame_header_bytes = 10;
inline constexpr int max_frames = 26;
inline constexpr int max_row_words = 40;
inline constexpr int max_last_row = 200;
// Only frames laid out with their rows right after the frame header have
// a hold flag.
inline constexpr std::uint16_t standard_pixel_data_offset = 10;
inline constexpr std::uint8_t hold_mark = 'y';

struct PictureHeader {
    std::uint16_t file_length = 0;  // of the whole file, header included
    std::uint16_t zero_word = 0;
    std::uint16_t frame_count = 0;
    std::uint16_t first_frame_offset = 0;  // from the start of the file
    std::uint16_t pixel_data_offset = 0;   // from the start of each frame
};

struct FrameHeader {
    std::uint16_t last_row = 0;   // H: the frame has H + 1 rows
    std::uint16_t row_words = 0;  // W: every row is 2W bytes
    std::uint16_t length = 0;     // the next frame starts this far on
    bool held = false;            // not drawn; the screen keeps its picture
};

// The file as loaded: its bytes in the picture buffer and where each frame
// starts in them.
struct Picture {
    std::span<const std::uint8_t> data;
    PictureHeader header;
    int frame_count = 0;
    std::array<std::uint32_t, max_frames> frame_starts{};
};

// The header from the bytes read at the start of the file; the fields that
// lie beyond them are 0, so fewer than 9 bytes give no frames.
PictureHeader parse_header(std::span<const std::uint8_t> bytes_read);

// The header checks, in their order, then our own for a file that ends
// inside its header and for headers that cannot describe a file: the error
// code, or 0.
std::int16_t check_header(const PictureHeader& header, std::size_t bytes_read);

// Builds the frame table over the whole file as read (header included) and
// checks that every frame and the rows of every frame that can be drawn lie
// inside it: the error code, or 0.
std::int16_t index_frames(const PictureHeader& header, std::span<const std::uint8_t> data,
                          Picture& picture);

// Frame n (1-based) of an indexed picture; its hold flag counts only at the
// standard pixel data offset.
FrameHeader frame_header(const Picture& picture, int n);

// The frame number drawn for n: at most the frame count, at least 1.
int clamp_frame(const Picture& picture, int n);

}  // namespace trotwell
