// A machine program for the window's tests and measurements: runs the timer
// at 2048 (582.61 ticks a second), and every 29 ticks draws a frame of 108
// rows of 56 bytes into mode-4 memory at line 36, byte 24, with a bar moving
// across it, while it polls the keyboard in a busy loop. "r" counts the ticks
// afresh; "w" spins on its ticks without looking at the keyboard again; "q"
// (or "e", which ends with exit code 1) restores the timer and writes the
// ticks it counted ("TICKS n") before it ends.
#include "sdl_probe_program.h"

#include <array>
#include <string>

namespace console::testing {

namespace {

constexpr std::uint16_t fast_divisor = 2048;
constexpr unsigned ticks_a_frame = 29;

void program_timer(console::Machine& m, std::uint16_t divisor) {
    m.out(0x43, 0x36);
    m.out(0x40, divisor & 0xFF);
    m.out(0x40, divisor >> 8);
}

}  // namespace

int machine_probe_run(console::Machine& m) {
    m.set_video_mode(console::video_mode::cga320);
    unsigned long ticks = 0;
    std::uint16_t passed_on = 0;
    const console::InterruptVector bios = m.timer_vector();
    m.set_timer_vector(console::InterruptVector([&] {
        ++ticks;
        const auto sum = static_cast<std::uint16_t>(passed_on + fast_divisor);
        sum < passed_on ? bios.call() : m.out(0x20, 0x20);
        passed_on = sum;
    }));
    program_timer(m, fast_divisor);
    std::array<std::uint8_t, 56> row{};
    unsigned long next_frame = ticks_a_frame;
    std::size_t x = 0;
    int exit_code = 0;
    while (true) {
        if (ticks >= next_frame) {
            next_frame = ticks + ticks_a_frame;
            row.fill(0x55);
            row[x] = 0xFF;
            x = (x + 1) % row.size();
            for (std::size_t line = 36; line < 144; ++line) {
                m.write_video_memory((line % 2) * 8192 + line / 2 * 80 + 24, row);
            }
        }
        if (m.key_waiting()) {
            const std::uint8_t key = m.read_key().character;
            if (key == 'q' || key == 'e') {
                exit_code = key == 'e' ? 1 : 0;
                break;
            }
            if (key == 'r') {
                next_frame -= ticks;
                ticks = 0;
            }
            while (key == 'w') {
                m.video_mode();
            }
        }
    }
    program_timer(m, 0);
    m.set_timer_vector(bios);
    m.set_cursor({24, 0});
    m.write_string("TICKS " + std::to_string(ticks) + "$");
    return exit_code;
}

}  // namespace console::testing
