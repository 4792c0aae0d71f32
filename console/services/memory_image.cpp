/*
 * Checks the header, then returns a view into the caller's bytes, not a copy, so the file buffer
 * must outlive the result.
 */
#include <console/memory_image.h>

namespace console {

namespace {

constexpr std::uint8_t memory_image_kind = 0xFD;
constexpr std::size_t header_bytes = 7;

}  // namespace

MemoryImage read_memory_image(std::span<const std::uint8_t> file, std::size_t capacity) {
    if (file.size() < header_bytes || file[0] != memory_image_kind) {
        return {{}, "is no memory image"};
    }
    // Low byte first: 00h 40h gives 16384.
    const std::size_t length = file[5] | file[6] << 8;
    if (length > capacity) {
        return {{},
                "holds " + std::to_string(length) + " bytes, more than the " +
                    std::to_string(capacity) + " of its store"};
    }
    // The header-size test above keeps this subtraction from wrapping; bytes beyond the stated
    // length are ignored.
    if (length > file.size() - header_bytes) {
        return {{}, "is shorter than its header says"};
    }
    return {file.subspan(header_bytes, length), {}};
}

}  // namespace console
