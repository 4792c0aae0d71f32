// The BIOS's time of day: its count of timer ticks since midnight at
// 0040:006C, 18.2065 a second (1 193 182 Hz / 65536), 1800B0h a day. It is
// set from the clock when a program starts and counts on with each tick the
// BIOS's own timer handler is given, so a program that takes the timer
// interrupt and passes on only some ticks finds the time as it left it.
#pragma once

#include <pc/interval_timer.h>

#include <cstdint>

namespace console {

class BiosClock {
public:
    static constexpr double tick_hz = IntervalTimer::input_hz / 65536;
    static constexpr std::uint32_t ticks_a_day = 0x1800B0;

    void set_time_of_day(double seconds);
    // The BIOS timer handler's tick.
    void tick() { count_ = (count_ + 1) % ticks_a_day; }
    std::uint32_t count() const { return count_; }
    // Seconds since midnight, in whole ticks.
    double seconds() const { return count_ / tick_hz; }

private:
    std::uint32_t count_ = 0;
};

}  // namespace console
