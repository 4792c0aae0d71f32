// Memory-image files: byte FDh, segment and offset words (not used), the
// length word, then that many bytes of data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace console {

struct MemoryImage {
    std::span<const std::uint8_t> data;  // empty when refused
    std::string error;                   // why it was refused
};

// The data of a memory-image file, refused when the file is no memory
// image, is shorter than its header says, or holds more than capacity bytes.
MemoryImage read_memory_image(std::span<const std::uint8_t> file, std::size_t capacity);

}  // namespace console
