/*
 * Sets the tick count from seconds since midnight, rounded down and wrapped at a day.
 */
#include <pc/bios_clock.h>

#include <cmath>

namespace console {

void BiosClock::set_time_of_day(double seconds) {
    const double ticks = std::floor(seconds * tick_hz);
    // 86400 seconds make 1573042 ticks, which wrap to 2.
    count_ = static_cast<std::uint32_t>(std::fmod(ticks, ticks_a_day));
}

}  // namespace console
