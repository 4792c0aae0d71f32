// The printer BIOS services on ports 0 and 1.
#include "machine_state.h"

#include <pc/pc.h>

namespace console {

namespace {

// The switch has no default; an absent printer leaves it by break and takes the status at the end.
std::uint8_t status_of(PrinterState state) {
    using namespace printer_status;
    switch (state) {
        case PrinterState::ready:
            return not_busy | selected;
        case PrinterState::busy:
            return time_out | selected;
        case PrinterState::failed:
            return io_error | selected;
        case PrinterState::absent:
            break;
    }
    // A port with nothing attached: an I/O error, not selected.
    return io_error | out_of_paper;
}

// Null stands for a port other than 0 or 1, and both services then answer as for an absent
// printer.
PrinterPort* port_of(Pc& pc, int port) {
    return port == 0 ? &pc.printer1 : port == 1 ? &pc.printer2 : nullptr;
}

}  // namespace

// The answer is only the port's state, read after the ticks because deliver_ticks may first end an
// idle print job.
std::uint8_t Machine::printer_initialise(int port) {
    deliver_ticks();
    PrinterPort* printer = port_of(pc_, port);
    return status_of(printer != nullptr ? printer->state() : PrinterState::absent);
}

// An unknown port is answered at once, with no time-out to wait for.
std::uint8_t Machine::printer_print(int port, std::uint8_t character) {
    deliver_ticks();
    PrinterPort* printer = port_of(pc_, port);
    return status_of(printer != nullptr ? printer->print(character, printer_character_time_out)
                                        : PrinterState::absent);
}

}  // namespace console
