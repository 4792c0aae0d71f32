#include "pacing.h"

#include <cstdint>

namespace trotwell {
namespace {

// UP takes one tick off below this delay, a tenth from it on.
constexpr std::uint16_t faster_step_threshold = 21;
// DOWN adds one tick below this delay, a tenth from it on.
constexpr std::uint16_t slower_step_threshold = 22;
constexpr std::uint16_t longest_delay = 65535;
constexpr std::uint16_t signed_limit = 32767;

}  // namespace

void tick(Pacing& pacing) {
    if (pacing.tick_count >= pacing.tick_delay) {
        pacing.frame_due = true;
        pacing.tick_count = 0;
    } else {
        ++pacing.tick_count;
    }
}

std::uint16_t faster(std::uint16_t frame_delay) {
    if (frame_delay == 0) {
        return 0;
    }
    if (frame_delay < faster_step_threshold) {
        return frame_delay - 1;
    }
    return frame_delay - frame_delay / 10;
}

std::uint16_t slower(std::uint16_t frame_delay) {
    if (frame_delay < slower_step_threshold) {
        return frame_delay + 1;
    }
    const std::uint32_t longer = frame_delay + frame_delay / 10u;
    // Past the signed range, or past 16 bits, it stops at the longest delay.
    if ((frame_delay <= signed_limit && longer > signed_limit) || longer > longest_delay) {
        return longest_delay;
    }
    return static_cast<std::uint16_t>(longer);
}

InterruptActions on_timer_interrupt(TimerState& timer, Pacing& pacing) {
    if (timer.tick_routine_on) {
        tick(pacing);
    }
    const std::uint32_t sum = timer.pass_on_accumulator + std::uint32_t{timer.current_divisor};
    timer.pass_on_accumulator = static_cast<std::uint16_t>(sum);
    InterruptActions actions;
    actions.pass_on = sum > 0xFFFF || timer.pass_on_always;
    if (timer.desired_divisor != timer.current_divisor) {
        timer.current_divisor = timer.desired_divisor;
        timer.pass_on_always = timer.current_divisor == 0;
        actions.reprogram = true;
    }
    return actions;
}

}  // namespace trotwell
