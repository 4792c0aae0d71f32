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

// The most pixels an image of any format may have: 8192 by 8192, a 256 MB
// picture once decoded.
inline constexpr std::uint64_t largest_image_pixels = std::uint64_t{1} << 26;

// Throws std::runtime_error when an image of the size is beyond the cap.
// Every decoder checks the size in the header, and then that the data can
// hold so many pixels, before it allocates the picture.
void check_image_size(std::uint64_t width, std::uint64_t height);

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
