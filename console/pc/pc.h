// The emulated PC shared by the console services and the machine services.
#pragma once

#include "interval_timer.h"
#include "keyboard_buffer.h"
#include "printer_port.h"
#include "sound_timeline.h"
#include "video_adapter.h"
#include "video_bios.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The display adapter the BIOS reports.
enum class Adapter {
    ega,    // colour adapter with an enhanced colour display
    cga,    // colour adapter only
    mono,   // monochrome adapter
    other,  // neither
};

// What the operating system answers about itself and its memory; tests set
// it to make the services fail.
struct DosSetup {
    std::uint8_t major_version = 3;
    std::uint16_t program_segment = 0x1000;
    std::uint16_t program_block_end = 0xA000;  // the top of conventional memory
    bool refuse_resize = false;
    bool refuse_allocate = false;
    bool refuse_release = false;
};

// A fresh PC for each program, as a new process has; the speaker's sound
// and the printers belong to the run of all its programs.
class Pc {
    // The sound of a PC on its own (tests, benchmarks).
    std::unique_ptr<SoundTimeline> own_sound_;

public:
    // The sound and printers are not owned: they outlive the PC. nullptr is
    // a port with no printer.
    Pc(Adapter adapter, SoundTimeline& sound, PrinterSink* first_printer,
       PrinterSink* second_printer);
    // A PC on its own: silent, no printers.
    explicit Pc(Adapter adapter);
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Adapter adapter() const { return adapter_; }

    // Where the machine's events (mode changes, keys taken, the timer
    // reprogrammed) are recorded; the run connects it to its trace.
    void set_event_log(std::function<void(std::string_view)> log) { log_ = std::move(log); }
    void record(std::string_view event) const {
        if (log_) {
            log_(event);
        }
    }

    // A mode change, recorded as "mode NAME".
    void set_video_mode(VideoMode mode);
    // Takes the next key from the buffer, recorded as "key CHAR SCAN".
    std::optional<KeyPress> take_key();

    // Port 20h: a non-specific end of interrupt lets the timer's next
    // interrupt through.
    bool timer_in_service = false;
    bool interrupts_enabled = true;
    // The BIOS's count of standard timer ticks since midnight, 0040:006C.
    std::uint32_t bios_tick_count = 0;

    // Memory bytes of the BIOS data area and vector table that programs
    // read; everything else reads 0 and ignores writes.
    std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const;
    void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    void out(std::uint16_t port, std::uint8_t value);

    VideoAdapter video;
    VideoBios video_bios{video};
    KeyboardBuffer keyboard;
    IntervalTimer timer;
    DosSetup dos;
    SoundTimeline& sound;
    PrinterPort printer1;
    PrinterPort printer2;

    // Lets idle printers end their jobs (called at service calls).
    void end_idle_print_jobs() {
        printer1.end_idle_job();
        printer2.end_idle_job();
    }

private:
    Adapter adapter_;
    std::function<void(std::string_view)> log_;
};

}  // namespace console
