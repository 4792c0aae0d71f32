// The machine: its state, and the interrupts of the interval timer delivered
// at the start of every service call.
#include "machine_state.h"

#include "../host/host.h"
#include "../host/program_end.h"
#include "../pc/pc.h"

#include <cmath>

namespace console {

namespace {

// 1193182 Hz / 65536: the BIOS counts 18.2 ticks a second, 1800B0h a day.
constexpr double bios_tick_hz = IntervalTimer::input_hz / 65536;
constexpr std::uint32_t bios_ticks_a_day = 0x1800B0;

}  // namespace

Machine::Machine(Pc& pc, Host& host, Session& session)
    : pc_(pc), host_(host), session_(session), state_(std::make_unique<State>()) {
    // A program started after others finds the time of day where they left it.
    pc_.bios_tick_count = static_cast<std::uint32_t>(std::floor(
                              (host_.start_time_of_day() + host_.now()) * bios_tick_hz)) %
                          bios_ticks_a_day;
    pc_.timer.start_at(
        static_cast<std::int64_t>(std::floor(host_.now() * IntervalTimer::input_hz)));
    // The BIOS's tick keeps the time of day and acknowledges the interrupt.
    state_->bios_timer = InterruptVector([&pc] {
        pc.bios_tick_count = (pc.bios_tick_count + 1) % bios_ticks_a_day;
        pc.out(0x20, 0x20);
    });
    state_->timer_vector = state_->bios_timer;
    const std::uint16_t top = pc_.dos.program_block_end;
    const std::uint16_t start = pc_.dos.program_segment;
    if (top > start) {
        state_->program_paragraphs = static_cast<std::uint16_t>(top - start);
        state_->memory.assign(std::size_t{state_->program_paragraphs} * 16, 0);
    }
}

Machine::~Machine() = default;

// Every tick that has fallen due is raised in order, unless interrupts are
// off or the controller still waits for the end of the last one; those
// wait for the next call. The handler runs with interrupts off, so the
// services it calls deliver nothing. An idle printer ends its job here.
void Machine::deliver_ticks() {
    State& state = *state_;
    if (state.in_interrupt) {
        return;
    }
    host_.serve_events();
    const auto now = static_cast<std::int64_t>(std::floor(host_.now() * IntervalTimer::input_hz));
    while (pc_.interrupts_enabled && !pc_.timer_in_service && pc_.timer.next_tick() <= now) {
        // The handler runs at its tick's time: a divisor it writes counts
        // from there.
        pc_.timer.set_time(pc_.timer.next_tick());
        pc_.timer.take_tick();
        pc_.timer_in_service = true;
        ++state.ticks_delivered;
        state.in_interrupt = true;
        try {
            state.timer_vector.call();
        } catch (...) {
            state.in_interrupt = false;
            throw;
        }
        state.in_interrupt = false;
    }
    pc_.timer.set_time(now);
    pc_.end_idle_print_jobs();
}

void Machine::exit(std::uint8_t code) {
    throw MachineExit{code};
}

}  // namespace console
