// The 8259 interrupt controller as far as the interval timer's request line
// (IRQ 0) goes, with the processor's interrupt flag. A tick of the timer is
// delivered when interrupts are on, the line is not masked and no interrupt
// is in service; its handler ends it with a non-specific end of interrupt
// (20h to port 20h). A tick held back stays due and is delivered as soon as
// the controller lets it through, in order.
#pragma once

#include <pc/interval_timer.h>

#include <cstdint>
#include <functional>

namespace console {

class InterruptController {
public:
    // The processor's interrupt flag (CLI, STI).
    void set_interrupts_enabled(bool enabled) { interrupts_enabled_ = enabled; }
    // Port 21h: bit 0 masks the timer's line.
    void write_mask(std::uint8_t mask) { mask_ = mask; }
    // Port 20h: 20h ends the interrupt in service.
    void write_command(std::uint8_t value);
    // A handler the controller called is running.
    bool in_handler() const { return in_handler_; }

    // Raises every tick of the timer due by the time (input clocks since the
    // run began) that the controller lets through, each by a call of the
    // handler. The handler runs with interrupts off: the service calls it
    // makes deliver nothing.
    void deliver_timer_ticks(IntervalTimer& timer, std::int64_t now,
                             const std::function<void()>& handler);

private:
    bool interrupts_enabled_ = true;
    bool in_service_ = false;
    bool in_handler_ = false;
    std::uint8_t mask_ = 0;
};

}  // namespace console
