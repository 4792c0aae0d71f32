// The keyboard BIOS services on the 15-key buffer.
#include "machine_state.h"

#include <host/host.h>
#include <pc/pc.h>

namespace console {

// A test that finds no key, and no tick since the last test, lets the host
// sleep until the next tick falls due: a program that polls in a loop costs
// next to nothing.
bool Machine::key_waiting() {
    deliver_ticks();
    host_.poll_keys();
    if (!pc_.keyboard.empty()) {
        return true;
    }
    State& state = *state_;
    if (state.ticks_delivered == state.ticks_at_key_test) {
        host_.idle_until(static_cast<double>(pc_.timer.next_tick()) / IntervalTimer::input_hz);
    } else {
        host_.poll_missed();
    }
    deliver_ticks();
    state.ticks_at_key_test = state.ticks_delivered;
    return false;
}

BiosKey Machine::read_key() {
    deliver_ticks();
    host_.poll_keys();
    if (pc_.keyboard.empty()) {
        host_.wait_for_key();
    }
    deliver_ticks();
    const std::optional<KeyPress> key = pc_.take_key();
    return key ? BiosKey{key->character, key->scan} : BiosKey{};
}

}  // namespace console
