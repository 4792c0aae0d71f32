// The emulated PC shared by the console services and the machine services.
#pragma once

#include <pc/bios_clock.h>
#include <pc/interrupt_controller.h>
#include <pc/interval_timer.h>
#include <pc/keyboard_buffer.h>
#include <pc/printer_port.h>
#include <pc/sound_timeline.h>
#include <pc/video_adapter.h>
#include <pc/video_bios.h>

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

    // The program starts: the BIOS's time of day is set from the clock
    // (seconds since midnight) and the timer counts from now (seconds
    // since the run began).
    void start_clock(double time_of_day_s, double now_s);
    // Raises the timer's ticks due by now (seconds since the run began)
    // that the interrupt controller lets through, each by a call of the
    // handler: the BIOS's own, which keeps the time of day, unless the
    // program put its own in the vector.
    void deliver_timer_ticks(double now_s, const std::function<void()>& handler);
    // The BIOS's timer handler: a tick of the time of day, and the end of
    // the interrupt.
    void bios_timer_tick();

    // Memory bytes of the BIOS data area and vector table that programs
    // read; everything else reads 0 and ignores writes.
    std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const;
    void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    void out(std::uint16_t port, std::uint8_t value);

    VideoAdapter video;
    VideoBios video_bios{video};
    KeyboardBuffer keyboard;
    IntervalTimer timer;
    InterruptController pic;
    BiosClock bios_clock;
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
