/*
 * Builds the picture file in memory: each canvas is packed into its own zeroed buffer and appended
 * in order behind the header. Each frame stores its own length, which is the distance to the next
 * one. The file's total length goes in last, once every frame is in.
 */
#include "picture_packing.h"

#include <stdexcept>

namespace trotwell::tools {
namespace {

constexpr std::size_t header_bytes = 26;
constexpr std::size_t frame_header_bytes = 10;

// Low byte first; bits above 16 are dropped, so 65536 would be stored as 0.
void put_word(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> picture_file(const std::vector<Canvas>& frames) {
    std::vector<std::uint8_t> file(header_bytes, 0);
    put_word(file, 8, frames.size());
    put_word(file, 11, header_bytes);        // frame 1 right after the header
    put_word(file, 13, frame_header_bytes);  // rows right after each frame header
    for (const Canvas& canvas : frames) {
        // Rows are counted in two-byte words of 8 pixels: width 16 gives 4 bytes, stored as 2.
        if (canvas.width % 8 != 0) {
            throw std::invalid_argument("a frame is a whole number of words wide");
        }
        const std::size_t row_bytes = static_cast<std::size_t>(canvas.width) / 4;
        std::vector<std::uint8_t> frame(frame_header_bytes + row_bytes * canvas.height, 0);
        put_word(frame, 2, static_cast<std::size_t>(canvas.height - 1));
        put_word(frame, 4, row_bytes / 2);
        put_word(frame, 6, frame.size());
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const std::size_t at = frame_header_bytes + y * row_bytes + x / 4;
                // Pixel x = 5 lands in byte 1, shifted left by 4; OR keeps its neighbours' bits.
                frame[at] |= static_cast<std::uint8_t>((canvas.at(x, y) & 3) << (6 - 2 * (x % 4)));
            }
        }
        file.insert(file.end(), frame.begin(), frame.end());
    }
    // Must precede the length write, which would cut a larger size short.
    if (file.size() > 0xFFFF) {
        throw std::length_error("the frames do not fit a picture file of 65535 bytes");
    }
    put_word(file, 0, file.size());
    return file;
}

}  // namespace trotwell::tools
