// The sampler's pacing: a fast timer interrupt counts ticks and raises the
// frame-due flag each time the frame delay has passed. These are the values
// the interrupt handler shares with the foreground and the arithmetic on
// them; the foreground side lives in fast_timer.h.
#pragma once

#include <cstdint>

namespace trotwell {

// 1193182 Hz / 2048 = 582.61 ticks a second: 32 times the standard rate.
inline constexpr std::uint16_t fast_divisor = 2048;
inline constexpr std::uint16_t start_frame_delay = 28;  // 29 ticks a frame: 20.09 a second

struct Pacing {
    std::uint16_t frame_delay = start_frame_delay;  // a frame lasts frame delay + 1 ticks
    std::uint16_t tick_delay = 0;                   // the tick routine's copy of it
    std::uint16_t tick_count = 0;
    bool frame_due = false;
    bool speed_change_allowed = true;
};

// Run on every tick: with a delay d the flag rises every d + 1 ticks.
void tick(Pacing& pacing);

// UP and DOWN: the next frame delay.
std::uint16_t faster(std::uint16_t frame_delay);
std::uint16_t slower(std::uint16_t frame_delay);

// The timer interrupt handler's own state.
struct TimerState {
    std::uint16_t desired_divisor = 0;
    std::uint16_t current_divisor = 0;  // 0 stands for 65536
    std::uint16_t pass_on_accumulator = 0;
    bool pass_on_always = true;
    bool tick_routine_on = false;
};

// What the handler does on one interrupt besides its own bookkeeping.
struct InterruptActions {
    // Call the previous handler (which ends the interrupt), else write the
    // end of interrupt to the interrupt controller.
    bool pass_on = false;
    // Program channel 0 with the new current divisor.
    bool reprogram = false;
};

// One timer interrupt: runs the tick routine when it is on, sums the
// divisor so that the previous handler still runs at the standard rate
// (every 32nd tick at 2048), and takes up a new desired divisor.
InterruptActions on_timer_interrupt(TimerState& timer, Pacing& pacing);

}  // namespace trotwell
