// A parallel printer port: the printer attached to it, or none.
#pragma once

#include <pc/printer_sink.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace console {

class PrinterPort {
public:
    // The printer is not owned; nullptr is a port with nothing attached.
    explicit PrinterPort(PrinterSink* printer) : printer_(printer) {}

    // The sink's name, "none" without a printer.
    std::string sink() const { return printer_ != nullptr ? printer_->name() : "none"; }

    // What the printer answers; absent without one.
    PrinterState state() { return printer_ != nullptr ? printer_->state() : PrinterState::absent; }
    // Sends a character; the printer has the time-out to take it.
    PrinterState print(std::uint8_t character, std::chrono::milliseconds timeout) {
        return printer_ != nullptr ? printer_->take(character, timeout) : PrinterState::absent;
    }
    // Lets an idle printer end its job.
    void end_idle_job() {
        if (printer_ != nullptr) {
            printer_->end_idle_job();
        }
    }
    // Why the printer cannot print, for a program's message.
    std::string problem() const {
        return printer_ != nullptr ? printer_->problem() : "Printer not ready";
    }

private:
    PrinterSink* printer_;
};

}  // namespace console
