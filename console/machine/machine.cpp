// The machine: its state, and the interrupts of the interval timer delivered
// at the start of every service call.
#include "machine_state.h"

#include <host/host.h>
#include <host/program_end.h>
#include <pc/pc.h>

namespace console {

Machine::Machine(Pc& pc, Host& host, Session& session) : Machine(pc, host, session, DosSetup{}) {}

Machine::Machine(Pc& pc, Host& host, Session& session, const DosSetup& dos)
    : pc_(pc), host_(host), session_(session), state_(std::make_unique<State>()) {
    state_->dos = dos;
    // A program started after others finds the time of day where they left it.
    pc_.start_clock(host_.start_time_of_day() + host_.now(), host_.now());
    state_->bios_timer = InterruptVector([&pc] { pc.bios_timer_tick(); });
    state_->timer_vector = state_->bios_timer;
    const std::uint16_t top = dos.program_block_end;
    const std::uint16_t start = dos.program_segment;
    if (top > start) {
        state_->program_paragraphs = static_cast<std::uint16_t>(top - start);
        state_->memory.assign(std::size_t{state_->program_paragraphs} * 16, 0);
    }
}

Machine::~Machine() = default;

// Every tick that has fallen due is raised in order, as far as the
// interrupt controller lets it through; the others wait for the next call.
// The handler's own service calls deliver nothing. An idle printer ends its
// job here.
void Machine::deliver_ticks() {
    if (pc_.pic.in_handler()) {
        return;
    }
    host_.serve_events();
    pc_.deliver_timer_ticks(host_.now(), [this] {
        ++state_->ticks_delivered;
        state_->timer_vector.call();
    });
    pc_.end_idle_print_jobs();
}

void Machine::exit(std::uint8_t code) {
    throw MachineExit{code};
}

}  // namespace console
