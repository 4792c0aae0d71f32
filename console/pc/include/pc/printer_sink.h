// The printer attached to a parallel port, as the port sees it: a printer
// with a buffer, which takes characters into it while it is ready. Who owns
// the printer, and where its output goes, is no business of the PC's.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace console {

enum class PrinterState {
    ready,   // takes characters
    busy,    // holds a character it could not take in time; sends it first later
    failed,  // in error (a command that ended, a file that cannot be written)
    absent,  // no printer on the port
};

class PrinterSink {
public:
    virtual ~PrinterSink() = default;

    // The printer check: whether it can take characters. A print command is
    // started here, and one that ends at once is failed.
    virtual PrinterState state() = 0;
    // Hands a character over, waiting up to the time-out for the printer to
    // take it: ready when taken; busy when kept, to be sent before anything
    // else when the printer takes again; failed when kept and the printer is
    // in error until its job ends.
    virtual PrinterState take(std::uint8_t character, std::chrono::milliseconds timeout) = 0;
    // Ends the job in progress once the printer has been idle long enough.
    virtual void end_idle_job() = 0;

    // The sink's name, as the user gave it.
    virtual const std::string& name() const = 0;
    // Why the printer is failed, for a program's message.
    virtual std::string problem() const = 0;
};

}  // namespace console
