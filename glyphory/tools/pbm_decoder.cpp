// The portable bitmap in its plain (P1) and raw (P4) forms.
#include "image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace glyphory::maker {

namespace {

// A cursor over the bytes of one image. The order of calls matters: width, height, start_raw_data
// for P4 only, check_data_holds, then the pixels. P1 pixels move the cursor on, while P4 pixels
// are addressed from data_start_. The bytes are held by reference and must outlive the reader.
class PbmReader {
public:
    explicit PbmReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Skips blanks and comments that run from '#' to the line end.
    void skip_separators() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                // Stops at the line end itself, which the next turn of the outer loop skips as a
                // blank.
                while (at_ < bytes_.size() && bytes_[at_] != '\n') {
                    ++at_;
                }
            } else if (std::isspace(bytes_[at_])) {
                ++at_;
            } else {
                return;
            }
        }
    }

    int header_number(const char* what) {
        skip_separators();
        long value = 0;
        const std::size_t start = at_;
        while (at_ < bytes_.size() && std::isdigit(bytes_[at_])) {
            value = value * 10 + (bytes_[at_++] - '0');
            // Testing after each digit keeps value below 2^26 * 10 + 10, about 671 million, so
            // even a 32-bit long does not overflow on a long run of digits.
            if (static_cast<std::uint64_t>(value) > largest_image_pixels) {
                throw std::runtime_error(std::string("PBM ") + what + " is too large");
            }
        }
        // No digits and a value of 0 are refused alike, so the dimensions returned are at least 1.
        if (at_ == start || value == 0) {
            throw std::runtime_error(std::string("PBM header has no ") + what);
        }
        return static_cast<int>(value);
    }

    // P1: one '0' or '1' a pixel, blanks between them optional.
    bool plain_pixel() {
        // Each call takes the next pixel, so the caller must go through the picture in reading
        // order; comments between pixels are skipped too.
        skip_separators();
        if (at_ >= bytes_.size() || (bytes_[at_] != '0' && bytes_[at_] != '1')) {
            throw std::runtime_error("PBM pixel data ends early or is not 0 or 1");
        }
        return bytes_[at_++] == '1';
    }

    // P4: after one blank, rows of whole bytes, the highest bit leftmost.
    bool raw_pixel(int x, int y, int width) const {
        // A row of 10 pixels takes 2 bytes, the last 6 bits being padding. Pixel (9, 1) lies in
        // byte 2 + 1 = 3 of the data, at bit 7 - 1 = 6.
        const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
        const std::size_t index = data_start_ + static_cast<std::size_t>(y) * row_bytes + x / 8;
        if (index >= bytes_.size()) {
            throw std::runtime_error("PBM pixel data ends early");
        }
        return bytes_[index] >> (7 - x % 8) & 1;
    }

    void start_raw_data() {
        if (at_ >= bytes_.size() || !std::isspace(bytes_[at_])) {
            throw std::runtime_error("PBM header does not end in a blank");
        }
        // Exactly one blank is passed. Skipping more would swallow pixel bytes that happen to
        // equal a blank, such as 0x20.
        data_start_ = at_ + 1;
    }

    // Bytes after the header: P4 needs whole rows of bytes, P1 at least a
    // character a pixel.
    void check_data_holds(int width, int height, bool plain) const {
        // For 10 by 3 pixels P4 needs 2 * 3 = 6 bytes and P1 at least 30 characters.
        const std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) + 7) / 8;
        const std::uint64_t needed = plain ? static_cast<std::uint64_t>(width) * height
                                           : row_bytes * static_cast<std::uint64_t>(height);
        const std::size_t start = plain ? at_ : data_start_;
        // Taking the smaller value keeps the unsigned subtraction from wrapping.
        const std::uint64_t present = bytes_.size() - std::min(start, bytes_.size());
        if (present < needed) {
            throw std::runtime_error("PBM pixel data ends early: " + std::to_string(width) +
                                     " by " + std::to_string(height) + " pixels need " +
                                     std::to_string(needed) + " bytes, " + std::to_string(present) +
                                     " follow the header");
        }
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    // Starts past the two bytes of the P1 or P4 mark, which decode_pbm has already tested.
    std::size_t at_ = 2;
    std::size_t data_start_ = 0;
};

}  // namespace

Image decode_pbm(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '1' && bytes[1] != '4')) {
        throw std::runtime_error("not a PBM image (P1 or P4)");
    }
    const bool plain = bytes[1] == '1';
    PbmReader reader(bytes);
    Image image;
    image.width = reader.header_number("width");
    image.height = reader.header_number("height");
    // Each side is within the cap by now, but their product may still be far beyond it.
    check_image_size(static_cast<std::uint64_t>(image.width),
                     static_cast<std::uint64_t>(image.height));
    if (!plain) {
        reader.start_raw_data();
    }
    // Must come before the resize, so that a short file with a large header is refused before four
    // bytes a pixel are allocated.
    reader.check_data_holds(image.width, image.height, plain);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool black = plain ? reader.plain_pixel() : reader.raw_pixel(x, y, image.width);
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            // A set bit is black in PBM. Alpha is full everywhere, so the picture counts as opaque
            // in later steps.
            pixel[0] = pixel[1] = pixel[2] = black ? 0 : 255;
            pixel[3] = 255;
        }
    }
    return image;
}

}  // namespace glyphory::maker
