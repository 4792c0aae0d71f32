/*
 * Assembles the timer's divisor from single port bytes; a control write picks which bytes to
 * expect and holds off ticks until the divisor is complete.
 */
#include <pc/interval_timer.h>

namespace console {

void IntervalTimer::write_control(std::uint8_t value) {
    // 0x36, for example, gives channel 0 and access 3, low byte then high.
    const int channel = value >> 6;
    const int access = (value >> 4) & 3;
    if (channel != 0 || access == 0) {
        return;  // another channel, or a latch of the count
    }
    access_ = static_cast<std::uint8_t>(access);
    high_next_ = access == 2;
    restart_ = true;
    next_tick_ = stopped;
}

std::optional<std::uint16_t> IntervalTimer::write_data(std::uint8_t value) {
    switch (access_) {
        case 1:
            return divisor_written(value);
        case 2:
            return divisor_written(static_cast<std::uint16_t>(value << 8));
        default:
            if (!high_next_) {
                low_ = value;
                high_next_ = true;
                return std::nullopt;
            }
            high_next_ = false;
            // Bytes 0xA9 and then 0x04 make 0x04A9, which is 1193.
            return divisor_written(static_cast<std::uint16_t>(value << 8 | low_));
    }
}

std::optional<std::uint16_t> IntervalTimer::divisor_written(std::uint16_t divisor) {
    divisor_ = divisor;
    // Without a control write before it, a new divisor leaves next_tick_ as it stands.
    if (restart_) {
        restart_ = false;
        next_tick_ = time_ + this->divisor();
    }
    return divisor_;
}

}  // namespace console
