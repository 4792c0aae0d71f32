/*
 * Takes over the timer interrupt to pace the animation and later gives it back. Each interrupt
 * goes to on_timer_interrupt, whose answer decides whether the previous handler runs and whether
 * the channel gets a new divisor. restore_timer relies on the handler saved by install_fast_timer.
 */
#include "fast_timer.h"

namespace trotwell {
namespace {

constexpr std::uint16_t timer_control_port = 0x43;
constexpr std::uint16_t timer_channel0_port = 0x40;
constexpr std::uint16_t interrupt_controller_port = 0x20;
// Channel 0, low byte then high byte, mode 3 (square wave), binary.
constexpr std::uint8_t channel0_square_wave = 0x36;
constexpr std::uint8_t end_of_interrupt = 0x20;

void program_channel0(console::Machine& machine, std::uint16_t divisor) {
    machine.out(timer_control_port, channel0_square_wave);
    // The control byte announces the low byte first; a divisor of 0 counts as 65536, the slowest
    // rate.
    machine.out(timer_channel0_port, static_cast<std::uint8_t>(divisor & 0xFF));
    machine.out(timer_channel0_port, static_cast<std::uint8_t>(divisor >> 8));
}

void handle_timer_interrupt(Sampler& sampler) {
    const InterruptActions actions = on_timer_interrupt(sampler.timer, sampler.pacing);
    if (actions.pass_on) {
        sampler.previous_timer_handler.call();
    } else {
        // Without this acknowledgement the controller would hold back further timer interrupts.
        sampler.machine.out(interrupt_controller_port, end_of_interrupt);
    }
    if (actions.reprogram) {
        program_channel0(sampler.machine, sampler.timer.current_divisor);
    }
}

}  // namespace

void install_fast_timer(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    sampler.pacing.tick_delay = 0;
    sampler.pacing.tick_count = 0;
    sampler.pacing.frame_due = false;
    program_channel0(machine, 0);
    sampler.timer = TimerState{};
    // Must be read before the vector is replaced. The new handler keeps a reference to the
    // sampler, which must therefore outlive it.
    sampler.previous_timer_handler = machine.timer_vector();
    machine.set_timer_vector(
        console::InterruptVector([&sampler] { handle_timer_interrupt(sampler); }));
    sampler.timer_installed = true;
    sampler.timer.tick_routine_on = true;
    // Only the wish is recorded here; the channel is reprogrammed from inside the interrupt
    // handler.
    sampler.timer.desired_divisor = fast_divisor;
}

void restore_timer(Sampler& sampler) {
    program_channel0(sampler.machine, 0);
    sampler.machine.set_timer_vector(sampler.previous_timer_handler);
    sampler.timer_installed = false;
}

void start_pacing(Sampler& sampler) {
    Pacing& pacing = sampler.pacing;
    // A delay of zero makes the first frame due without waiting for a tick.
    pacing.frame_due = pacing.frame_delay == 0;
    // The delay and the count change together, between two ticks.
    sampler.machine.disable_interrupts();
    pacing.tick_delay = pacing.frame_delay;
    pacing.tick_count = 0;
    sampler.machine.enable_interrupts();
}

}  // namespace trotwell
