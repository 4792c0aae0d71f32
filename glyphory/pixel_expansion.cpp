/*
 * Turns one-bit graphics into stored pictures for the 2-bit screen by way of a table with an entry
 * for each byte value. The table and the buffer are made once, and the buffer's header then stays
 * while each record replaces the pixels behind it.
 */
#include "pixel_expansion.h"

namespace glyphory {

namespace {

constexpr std::size_t header_bytes = 4;
constexpr int bits_per_screen_pixel = 2;

// Four bits, the highest leftmost, as four 2-bit pixels of value 0 or 3.
std::uint8_t expand_nibble(unsigned nibble) {
    std::uint8_t pixels = 0;
    for (int bit = 3; bit >= 0; --bit) {
        pixels = static_cast<std::uint8_t>(pixels << 2 | ((nibble >> bit & 1) ? 3 : 0));
    }
    return pixels;
}

}  // namespace

ExpansionTable build_expansion_table() {
    ExpansionTable table{};
    for (unsigned b = 0; b < table.size(); ++b) {
        // The left half of the byte goes into the low byte, which is stored first. For 0xA1,
        // nibble 1010 gives 0xCC and 0001 gives 0x03, so the entry is 0x03CC.
        table[b] = static_cast<std::uint16_t>(expand_nibble(b >> 4) | expand_nibble(b & 15) << 8);
    }
    return table;
}

console::StoredPicture make_image_buffer() {
    console::StoredPicture buffer(header_bytes + 2 * graphic_record_bytes, 0);
    constexpr int width_bits = graphic_width_pixels * bits_per_screen_pixel;
    buffer[0] = width_bits & 0xFF;
    buffer[1] = width_bits >> 8;
    buffer[2] = graphic_height_pixels & 0xFF;
    buffer[3] = graphic_height_pixels >> 8;
    return buffer;
}

void fill_image_buffer(const ExpansionTable& table, std::span<const std::uint8_t> record,
                       console::StoredPicture& buffer) {
    for (std::size_t j = 0; j < graphic_record_bytes; ++j) {
        // A record that is too short is filled up with blank pixels, so nothing of the previous
        // graphic remains in the buffer.
        const std::uint16_t entry = j < record.size() ? table[record[j]] : table[0];
        buffer[header_bytes + 2 * j] = static_cast<std::uint8_t>(entry & 0xFF);
        buffer[header_bytes + 2 * j + 1] = static_cast<std::uint8_t>(entry >> 8);
    }
}

}  // namespace glyphory
