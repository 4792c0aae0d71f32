// Ports, the interrupt flag and the vector of interrupt 08h.
#include "machine_state.h"

#include <host/host.h>
#include <pc/pc.h>

namespace console {

// An end of interrupt lets a held tick through at once.
void Machine::out(std::uint16_t port, std::uint8_t value) {
    deliver_ticks();
    pc_.out(port, value);
    if (port == 0x3D8 || port == 0x3D9) {
        host_.screen_touched();
    }
    deliver_ticks();
}

void Machine::disable_interrupts() {
    deliver_ticks();
    pc_.pic.set_interrupts_enabled(false);
}

// A tick that fell due while interrupts were off is raised now, as the
// controller held its request.
void Machine::enable_interrupts() {
    pc_.pic.set_interrupts_enabled(true);
    deliver_ticks();
}

InterruptVector Machine::timer_vector() {
    deliver_ticks();
    return state_->timer_vector;
}

void Machine::set_timer_vector(InterruptVector handler) {
    deliver_ticks();
    state_->timer_vector = std::move(handler);
}

}  // namespace console
