/*
 * Passes due timer ticks to a handler one at a time, holding back the next until the current one
 * is acknowledged.
 */
#include <pc/interrupt_controller.h>

namespace console {

namespace {

constexpr std::uint8_t end_of_interrupt = 0x20;
constexpr std::uint8_t timer_line = 0x01;

}  // namespace

void InterruptController::write_command(std::uint8_t value) {
    if (value == end_of_interrupt) {
        in_service_ = false;
    }
}

void InterruptController::deliver_timer_ticks(IntervalTimer& timer, std::int64_t now,
                                              const std::function<void()>& handler) {
    // A handler may lead back here; the nested call leaves the timer alone.
    if (in_handler_) {
        return;
    }
    while (interrupts_enabled_ && !in_service_ && (mask_ & timer_line) == 0 &&
           timer.next_tick() <= now) {
        // The timer stands at the tick's own moment while the handler runs, so a divisor written
        // there restarts the count from the tick, not from now.
        timer.set_time(timer.next_tick());
        timer.take_tick();
        in_service_ = true;
        in_handler_ = true;
        try {
            handler();
        } catch (...) {
            in_handler_ = false;
            throw;
        }
        in_handler_ = false;
    }
    timer.set_time(now);
}

}  // namespace console
