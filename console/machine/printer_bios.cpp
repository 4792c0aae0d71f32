// The printer BIOS services on ports 0 and 1.
#include "machine_state.h"

#include "../pc/pc.h"

namespace console {

namespace {

constexpr std::uint8_t status_ready = printer_status::not_busy | printer_status::selected;
// No printer answers as a port with nothing attached: an I/O error, not
// selected.
constexpr std::uint8_t status_absent = printer_status::io_error | printer_status::out_of_paper;
// A sink that failed (a print command that ended) answers as a printer in
// error.
constexpr std::uint8_t status_failed = printer_status::io_error | printer_status::selected;

PrinterPort* port_of(Pc& pc, int port) {
    return port == 0 ? &pc.printer1 : port == 1 ? &pc.printer2 : nullptr;
}

}  // namespace

std::uint8_t Machine::printer_initialise(int port) {
    deliver_ticks();
    PrinterPort* printer = port_of(pc_, port);
    if (printer == nullptr) {
        return status_absent;
    }
    switch (printer->check()) {
        case PrinterCondition::ready:
            return status_ready;
        case PrinterCondition::not_ready:
            return status_absent;
        case PrinterCondition::failed:
            break;
    }
    return status_failed;
}

std::uint8_t Machine::printer_print(int port, std::uint8_t character) {
    deliver_ticks();
    PrinterPort* printer = port_of(pc_, port);
    if (printer == nullptr) {
        return status_absent;
    }
    switch (printer->check()) {
        case PrinterCondition::ready:
            break;
        case PrinterCondition::not_ready:
            return status_absent;
        case PrinterCondition::failed:
            return status_failed;
    }
    const char byte = static_cast<char>(character);
    if (!printer->send(std::string_view(&byte, 1), printer_character_time_out)) {
        return printer_status::time_out | printer_status::io_error | printer_status::selected;
    }
    return status_ready;
}

}  // namespace console
