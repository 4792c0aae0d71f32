/*
 * Assembles the timer's divisor from port writes, keeping the access mode and the half-finished
 * pair between calls.
 */
#include "interval_timer.h"

namespace console {

void IntervalTimer::write_control(std::uint8_t value) {
    const int channel = value >> 6;
    const int access = (value >> 4) & 3;
    if (channel != 0 || access == 0) {
        return;  // another channel, or a latch of the count
    }
    access_ = static_cast<std::uint8_t>(access);
    // Also drops a half-written pair, so the next byte counts as the low one in mode 3.
    high_next_ = access == 2;
}

std::optional<std::uint16_t> IntervalTimer::write_data(std::uint8_t value) {
    switch (access_) {
        case 1:
            divisor_ = value;
            return divisor_;
        case 2:
            divisor_ = static_cast<std::uint16_t>(value << 8);
            return divisor_;
        default:
            if (!high_next_) {
                // The old divisor stays in force until the high byte arrives: 0x34 then 0x12 gives
                // 0x1234.
                low_ = value;
                high_next_ = true;
                return std::nullopt;
            }
            high_next_ = false;
            divisor_ = static_cast<std::uint16_t>(value << 8 | low_);
            return divisor_;
    }
}

}  // namespace console
