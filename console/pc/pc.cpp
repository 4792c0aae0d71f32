/*
 * Connects a program's memory and port accesses to the emulated devices and records some of what
 * happens as events. Port writes go to the interrupt controller, the timer or the video adapter.
 * Time comes in as seconds and is turned into timer input counts, with start_clock setting the
 * point from which deliver_timer_ticks carries on.
 */
#include <pc/pc.h>

#include <cmath>

namespace console {

namespace {

// CRT controller base port the BIOS keeps at 0040:0063.
std::uint16_t crt_base(Adapter adapter) {
    switch (adapter) {
        case Adapter::ega:
        case Adapter::cga:
            return 0x3D4;
        case Adapter::mono:
            return 0x3B4;
        case Adapter::other:
            break;
    }
    return 0x3C4;
}

}  // namespace

Pc::Pc(Adapter adapter, SoundTimeline& sound_timeline, PrinterSink* first_printer,
       PrinterSink* second_printer)
    : sound(sound_timeline), printer1(first_printer), printer2(second_printer), adapter_(adapter) {}

// Members are initialised in the order the class declares them, so own_sound_ must stay declared
// before sound, which is bound to what it points at.
Pc::Pc(Adapter adapter)
    : own_sound_(std::make_unique<SoundTimeline>()),
      sound(*own_sound_),
      printer1(nullptr),
      printer2(nullptr),
      adapter_(adapter) {}

std::uint8_t Pc::read_byte(std::uint16_t segment, std::uint16_t offset) const {
    // Different segment and offset pairs for one byte meet here: 0040:001A and 0000:041A both give
    // 0x041A.
    const std::uint32_t address = (std::uint32_t(segment) << 4) + offset;
    switch (address) {
        case 0x0043:
            // High byte of the video interrupt's segment: an EGA's own ROM
            // at C000h, else the system BIOS at F000h.
            return adapter_ == Adapter::ega ? 0xC0 : 0xF0;
        // The head and tail offsets fit in a byte, so their high bytes at 0x041B and 0x041D fall
        // to the default and read 0.
        case 0x041A:
            return keyboard.head();
        case 0x041C:
            return keyboard.tail();
        case 0x0463:
            return crt_base(adapter_) & 0xFF;
        case 0x0464:
            return crt_base(adapter_) >> 8;
        case 0x046C:
        case 0x046D:
        case 0x046E:
        case 0x046F:
            // The lowest byte comes first: 0x046E shifts the count by 16 and the cast keeps bits
            // 16-23.
            return static_cast<std::uint8_t>(bios_clock.count() >> (8 * (address - 0x046C)));
        case 0x0488:
            // EGA switch settings: 9 is an enhanced colour display.
            return adapter_ == Adapter::ega ? 0x09 : 0x00;
        default:
            return 0;
    }
}

void Pc::write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    const std::uint32_t address = (std::uint32_t(segment) << 4) + offset;
    // A program can flush the buffer by copying the tail it read at 0x041C to here.
    if (address == 0x041A) {
        keyboard.set_head(value);
    }
}

void Pc::out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x20:
            pic.write_command(value);
            break;
        case 0x21:
            pic.write_mask(value);
            break;
        case 0x40:
            // The first byte of a low and high pair returns nothing, so the pair makes one record:
            // 0xA9 and 0x04 give "timer 1193".
            if (const std::optional<std::uint16_t> divisor = timer.write_data(value)) {
                record("timer " + std::to_string(*divisor));
            }
            break;
        case 0x43:
            timer.write_control(value);
            break;
        case 0x3D8:
            video.write_mode_control(value);
            break;
        case 0x3D9:
            video.write_colour_select(value);
            break;
        default:
            break;
    }
}

void Pc::start_clock(double time_of_day_s, double now_s) {
    bios_clock.set_time_of_day(time_of_day_s);
    // Rounded the same way as in deliver_timer_ticks, so both times are on one scale.
    timer.start_at(static_cast<std::int64_t>(std::floor(now_s * IntervalTimer::input_hz)));
}

void Pc::deliver_timer_ticks(double now_s, const std::function<void()>& handler) {
    pic.deliver_timer_ticks(
        timer, static_cast<std::int64_t>(std::floor(now_s * IntervalTimer::input_hz)), handler);
}

void Pc::bios_timer_tick() {
    bios_clock.tick();
    // Without this the tick would stay in service and deliver_timer_ticks would raise no more. A
    // program's own handler has to send 0x20 to port 0x20, or go on to this one.
    pic.write_command(0x20);
}

void Pc::set_video_mode(VideoMode mode) {
    video_bios.set_mode(mode);
    record("mode " + std::string(video_mode_name(mode)));
}

std::optional<KeyPress> Pc::take_key() {
    const std::optional<KeyPress> key = keyboard.pop();
    if (key) {
        // to_string writes the character as a number, so 'a' is recorded as "key 97 30".
        record("key " + std::to_string(key->character) + ' ' + std::to_string(key->scan));
    }
    return key;
}

}  // namespace console
