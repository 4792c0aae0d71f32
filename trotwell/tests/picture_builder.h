// Picture files made to measure for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace trotwell::testing {

struct TestFrame {
    std::uint16_t last_row = 0;
    std::uint16_t row_words = 1;
    std::uint8_t fill = 0xFF;    // every pixel byte, or ...
    bool numbered = false;       // ... each byte its row number plus its place in the row
    std::uint8_t hold_byte = 0;  // 'y' holds the frame
    std::optional<std::uint16_t> length{};     // the frame length word; its real size otherwise
    std::optional<std::size_t> pixel_bytes{};  // cut or padded to this many
};

struct TestPicture {
    std::vector<TestFrame> frames;
    std::optional<std::uint16_t> frame_count{};  // the header's word; the frames otherwise
    std::uint16_t zero_word = 0;
    std::uint16_t pixel_data_offset = 10;
    std::optional<std::uint16_t> first_frame_offset{};  // 26 otherwise
    std::optional<std::uint16_t> file_length{};         // the real size otherwise
};

inline void put_word(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    if (bytes.size() < offset + 2) {
        bytes.resize(offset + 2);
    }
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The header, then each frame: its 10-byte header, padding up to the pixel
// data offset, and its rows.
inline std::vector<std::uint8_t> picture_bytes(const TestPicture& picture) {
    std::vector<std::uint8_t> bytes(26, 0);
    put_word(bytes, 8,
             picture.frame_count.value_or(static_cast<std::uint16_t>(picture.frames.size())));
    put_word(bytes, 2, picture.zero_word);
    put_word(bytes, 11, picture.first_frame_offset.value_or(26));
    put_word(bytes, 13, picture.pixel_data_offset);
    for (const TestFrame& frame : picture.frames) {
        std::vector<std::uint8_t> data(std::max<std::size_t>(10, picture.pixel_data_offset), 0);
        put_word(data, 2, frame.last_row);
        put_word(data, 4, frame.row_words);
        data[8] = frame.hold_byte;
        const std::size_t row_bytes = 2u * frame.row_words;
        std::size_t pixels = (frame.last_row + 1u) * row_bytes;
        if (frame.pixel_bytes) {
            pixels = *frame.pixel_bytes;
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            data.push_back(frame.numbered && row_bytes > 0
                               ? static_cast<std::uint8_t>(i / row_bytes + i % row_bytes)
                               : frame.fill);
        }
        put_word(data, 6, frame.length.value_or(static_cast<std::uint16_t>(data.size())));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    put_word(bytes, 0, picture.file_length.value_or(static_cast<std::uint16_t>(bytes.size())));
    return bytes;
}

}  // namespace trotwell::testing
