// What the operating system answers about itself and its memory; tests set
// it to make the services fail.
#pragma once

#include <cstdint>

namespace console {

struct DosSetup {
    std::uint8_t major_version = 3;
    std::uint16_t program_segment = 0x1000;
    std::uint16_t program_block_end = 0xA000;  // the top of conventional memory
    bool refuse_resize = false;
    bool refuse_allocate = false;
    bool refuse_release = false;
};

}  // namespace console
