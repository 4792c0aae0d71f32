#include "image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glyphory::maker {
namespace {

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// '#' for black, '.' for white, row after row.
std::string pixels_of(const Image& image) {
    std::string text;
    for (int i = 0; i < image.width * image.height; ++i) {
        text += image.rgba[static_cast<std::size_t>(i) * 4] == 0 ? '#' : '.';
    }
    return text;
}

TEST(PbmDecoder, ReadsPlainAndRawForms) {
    struct Case {
        const char* what;
        std::string file;
        int width;
        int height;
        std::string pixels;
    };
    const Case cases[] = {
        {"plain with comments", "P1\n# made by hand\n3 2\n1 0 1\n0 1 0\n", 3, 2, "#.#.#."},
        {"plain without blanks", "P1 4 1 0110", 4, 1, ".##."},
        // Ten pixels a row take two bytes; the unused low bits are ignored.
        {"raw with row padding", std::string("P4\n10 2\n") + "\xC0\x7F\x01\x80", 10, 2,
         "##.......#.......##."},
        {"raw comment in header", std::string("P4 #x\n8 1\n") + "\x81", 8, 1, "#......#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = decode_pbm(bytes(c.file));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(pixels_of(image), c.pixels);
        EXPECT_EQ(image.rgba[3], 255);
    }
}

TEST(PbmDecoder, RefusesMalformedImages) {
    const std::string cases[] = {
        "P2\n1 1\n1\n",      // a grey map
        "P1\n3\n",           // no height
        "P1\n0 3\n",         // no width
        "P1\n2 2\n1 0 1\n",  // pixel data ends early
        "P1\n2 1\n1 2\n",    // not 0 or 1
        "P4\n16 2\n\xFF",    // raw data ends early
        "P4\n99999999 1\n",  // absurd size
    };
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        EXPECT_THROW(decode_pbm(bytes(file)), std::runtime_error);
    }
}

// A 15-byte header must not make the decoder allocate gigabytes before it
// finds the data missing.
TEST(PbmDecoder, ChecksTheSizeAgainstTheCapAndTheDataBeforeAllocating) {
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"P4 32768 16383\n",
         "image of 32768 by 16383 pixels is larger than the 67108864 pixels taken"},
        {"P1 8193 8193\n", "image of 8193 by 8193 pixels is larger than the 67108864 pixels taken"},
        {"P4 99999999999 1\n", "PBM width is too large"},
        {"P4\n8000 8000\n\xFF\xFF",
         "PBM pixel data ends early: 8000 by 8000 pixels need 8000000 bytes, 2 follow the header"},
        {"P1\n3000 3000\n0 1",
         "PBM pixel data ends early: 3000 by 3000 pixels need 9000000 bytes, 4 follow the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            decode_pbm(bytes(c.file));
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace glyphory::maker
