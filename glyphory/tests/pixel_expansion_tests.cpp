/*
 * Checks the table that widens one-bit pixels to two bits and the image buffer filled through it.
 * A 572-byte record of 52 rows by 11 bytes becomes 52 rows by 22 bytes behind a four-byte header.
 */
#include "pixel_expansion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace glyphory {
namespace {

struct ExpansionCase {
    std::uint8_t byte;
    std::uint8_t first;   // pixels of bits 7 to 4
    std::uint8_t second;  // pixels of bits 3 to 0
};

// 0xA5 is 1010 0101: the high half widens to 11 00 11 00, which is 0xCC, and the low half to 00 11
// 00 11, which is 0x33.
TEST(PixelExpansion, EachOneBitBecomesPixelThreeLeftmostFirst) {
    const ExpansionCase cases[] = {
        {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x80, 0xC0, 0x00}, {0x01, 0x00, 0x03},
        {0x10, 0x03, 0x00}, {0x08, 0x00, 0xC0}, {0xA5, 0xCC, 0x33}, {0xF0, 0xFF, 0x00},
        {0x3C, 0x0F, 0xF0}, {0x69, 0x3C, 0xC3},
    };
    const ExpansionTable table = build_expansion_table();
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::uint16_t entry = table[c.byte];
        EXPECT_EQ(entry & 0xFF, c.first);
        EXPECT_EQ(entry >> 8, c.second);
    }
}

TEST(PixelExpansion, BufferHoldsWidthHeightAndEntriesInRecordOrder) {
    std::vector<std::uint8_t> record(graphic_record_bytes);
    for (std::size_t j = 0; j < record.size(); ++j) {
        // The step 37 is odd, so 256 bytes in a row all differ and a shifted or swapped byte shows
        // up.
        record[j] = static_cast<std::uint8_t>(j * 37 + 11);
    }
    const ExpansionTable table = build_expansion_table();
    console::StoredPicture buffer = make_image_buffer();
    fill_image_buffer(table, record, buffer);

    ASSERT_EQ(buffer.size(), 4u + 2 * 572);
    // The width word counts bits: 88 pixels of two bits make 176.
    EXPECT_EQ(buffer[0] | buffer[1] << 8, 176);
    EXPECT_EQ(buffer[2] | buffer[3] << 8, 52);
    // Pixel by pixel: bit (7 - c % 8) of byte c / 8 of row r is the 2-bit
    // pixel c % 4 of the row's byte c / 4, highest bits leftmost.
    for (int r = 0; r < 52; ++r) {
        for (int c = 0; c < 88; ++c) {
            const int bit = record[r * 11 + c / 8] >> (7 - c % 8) & 1;
            const int pixel = buffer[4 + r * 22 + c / 4] >> (6 - 2 * (c % 4)) & 3;
            ASSERT_EQ(pixel, bit ? 3 : 0) << "row " << r << " column " << c;
        }
    }
}

TEST(PixelExpansion, RefillReplacesEveryEntry) {
    const ExpansionTable table = build_expansion_table();
    console::StoredPicture buffer = make_image_buffer();
    fill_image_buffer(table, std::vector<std::uint8_t>(graphic_record_bytes, 0xFF), buffer);
    // Filling zeros over ones catches a fill that merely ORs its bits into the old entries.
    fill_image_buffer(table, std::vector<std::uint8_t>(graphic_record_bytes, 0x00), buffer);
    for (std::size_t i = 4; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], 0) << i;
    }
}

}  // namespace
}  // namespace glyphory
