// The emulated PC shared by the console services and the machine services.
#pragma once

#include "keyboard_buffer.h"
#include "printer_port.h"
#include "sound_timeline.h"
#include "video_adapter.h"

#include <cstdint>
#include <string>

namespace console {

// The display adapter the BIOS reports.
enum class Adapter {
    ega,    // colour adapter with an enhanced colour display
    cga,    // colour adapter only
    mono,   // monochrome adapter
    other,  // neither
};

class Pc {
public:
    Pc(Adapter adapter, std::string printer_sink, std::string printer2_sink, bool keep_all_sound);

    Adapter adapter() const { return adapter_; }

    // Memory bytes of the BIOS data area and vector table that programs
    // read; everything else reads 0 and ignores writes.
    std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const;
    void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    void out(std::uint16_t port, std::uint8_t value);

    VideoAdapter video;
    KeyboardBuffer keyboard;
    SoundTimeline sound;
    PrinterPort printer1;
    PrinterPort printer2;

private:
    Adapter adapter_;
};

}  // namespace console
