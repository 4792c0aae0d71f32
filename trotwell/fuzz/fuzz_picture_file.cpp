// Any bytes as TROTWELL.PIC: loading refuses them or gives a picture whose
// every frame draws within the picture's bytes and the video memory.
#include "frame_drawing.h"
#include "picture_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// Where the sum of the bytes drawn goes, so that their reads are kept.
volatile std::uint8_t picture_bytes_read = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto header_bytes = file.first(std::min(size, trotwell::picture_header_bytes));
    const trotwell::PictureHeader header = trotwell::parse_header(header_bytes);
    if (trotwell::check_header(header, header_bytes.size()) != 0) {
        return 0;
    }
    trotwell::Picture picture;
    if (trotwell::index_frames(header, file, picture) != 0) {
        return 0;
    }
    // Every row lies inside the file as read (the sanitizer sees each byte
    // read) and inside the 16384 bytes of video memory.
    std::uint8_t sum = 0;
    const auto write = [&sum](std::size_t offset, std::span<const std::uint8_t> bytes) {
        if (offset + bytes.size() > 16384) {
            __builtin_trap();
        }
        for (const std::uint8_t byte : bytes) {
            sum = static_cast<std::uint8_t>(sum + byte);
        }
    };
    for (int n = 0; n <= picture.frame_count + 1; ++n) {
        trotwell::draw_frame(picture, n, write);
    }
    picture_bytes_read = sum;
    return 0;
}
