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

// The status of a port that cannot take a character now, or none when it
// is ready.
std::optional<std::uint8_t> fault_of(Pc& pc, int port) {
    PrinterPort* printer = port == 0 ? &pc.printer1 : port == 1 ? &pc.printer2 : nullptr;
    if (printer == nullptr) {
        return status_absent;
    }
    switch (printer->check()) {
        case PrinterCondition::ready:
            return std::nullopt;
        case PrinterCondition::not_ready:
            return status_absent;
        case PrinterCondition::failed:
            break;
    }
    return status_failed;
}

}  // namespace

std::uint8_t Machine::printer_initialise(int port) {
    deliver_ticks();
    return fault_of(pc_, port).value_or(status_ready);
}

std::uint8_t Machine::printer_print(int port, std::uint8_t character) {
    deliver_ticks();
    if (const std::optional<std::uint8_t> fault = fault_of(pc_, port)) {
        return *fault;
    }
    PrinterPort& printer = port == 0 ? pc_.printer1 : pc_.printer2;
    const char byte = static_cast<char>(character);
    if (!printer.send(std::string_view(&byte, 1), printer_character_time_out)) {
        return printer_status::time_out | printer_status::io_error | printer_status::selected;
    }
    return status_ready;
}

}  // namespace console
