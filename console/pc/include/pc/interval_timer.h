// Channel 0 of the programmable interval timer, clocked at 1 193 182 Hz and
// wired to interrupt request 0. Its ticks fall due at exact counts of the
// input clock. A control byte stops the counter and the divisor written
// after it restarts the count at once; a divisor written without one takes
// effect when the counter next runs out, as the square-wave mode reloads
// only then.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

class IntervalTimer {
public:
    static constexpr double input_hz = 1193182;

    // The run's time, in input clocks since it began, at which the next
    // port writes happen: the tick being raised, or the last service call.
    void set_time(std::int64_t clocks) { time_ = clocks; }

    // Port 43h: a control byte for channel 0 (others are ignored).
    void write_control(std::uint8_t value);
    // Port 40h: the divisor, low then high byte as the control byte chose.
    // Returns the divisor (0 for 65536) once one is complete.
    std::optional<std::uint16_t> write_data(std::uint8_t value);

    // 1 to 65536.
    std::uint32_t divisor() const { return divisor_ == 0 ? 65536 : divisor_; }
    // The timer is switched on at the time, in input clocks since the run
    // began: its first tick comes a whole count later.
    void start_at(std::int64_t clock) { next_tick_ = clock + divisor(); }
    // When the next tick falls due, in input clocks since the run began.
    std::int64_t next_tick() const { return next_tick_; }
    // The next tick has been raised: the counter reloads with the divisor
    // written by now.
    void take_tick() { next_tick_ += divisor(); }

private:
    // The counter waits for its divisor after a control byte.
    static constexpr std::int64_t stopped = INT64_MAX;

    std::optional<std::uint16_t> divisor_written(std::uint16_t divisor);

    std::uint16_t divisor_ = 0;
    std::int64_t next_tick_ = 65536;
    std::int64_t time_ = 0;
    std::uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool high_next_ = false;
    bool restart_ = false;  // a control byte came before this divisor
    std::uint8_t low_ = 0;
};

}  // namespace console
