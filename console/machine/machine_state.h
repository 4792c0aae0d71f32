// What the machine services keep between calls.
#pragma once

#include <machine/dos_setup.h>

#include <machine/machine.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace console {

// A file opened through DOS; closed with the machine.
class DosFile {
public:
    explicit DosFile(int descriptor) : descriptor_(descriptor) {}
    DosFile(DosFile&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile& operator=(DosFile&&) = delete;
    ~DosFile();
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

struct Machine::State {
    // The BIOS's own handler of interrupt 08h, and the one the vector names.
    InterruptVector bios_timer;
    InterruptVector timer_vector;
    // Timer interrupts delivered so far, and by the last key test.
    std::uint64_t ticks_delivered = 0;
    std::uint64_t ticks_at_key_test = 0;

    DosSetup dos;
    // Conventional memory from the program's segment to the top, allocated
    // blocks by segment with their size in paragraphs.
    std::vector<std::uint8_t> memory;
    std::uint16_t program_paragraphs = 0;
    std::map<std::uint16_t, std::uint16_t> blocks;

    std::map<std::uint16_t, DosFile> files;
    std::uint16_t next_handle = 5;  // 0 to 4 are the standard devices
};

// A character the printer does not take within this time gets the time-out
// bit, so a dead printer holds a program up for moments, not minutes.
inline constexpr std::chrono::milliseconds printer_character_time_out{50};

// The colours of text written through the BIOS: colour 3 on 0 on the
// 320 x 200 screen, grey on black on the others.
inline constexpr int teletype_graphics_ink = 3;
inline constexpr int teletype_text_attribute = 7;

}  // namespace console
