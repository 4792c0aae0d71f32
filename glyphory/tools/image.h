// Reading and writing the images the library maker takes and gives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glyphory::maker {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A PNG (any colour type; transparency kept) or a PBM (P1 or P4, 1 is
// black). Throws std::runtime_error naming the file when it cannot be read.
Image read_image(const std::filesystem::path& path);

// PBM from its bytes; throws std::runtime_error on a malformed image.
Image decode_pbm(const std::vector<std::uint8_t>& bytes);

// An 8-bit grey PNG of the ink (black) and background (white) pixels, row
// by row; throws std::runtime_error when it cannot be written.
void write_grey_png(const std::filesystem::path& path, int width, int height,
                    const std::vector<bool>& ink);

}  // namespace glyphory::maker
