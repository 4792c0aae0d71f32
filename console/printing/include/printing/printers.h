// The printers of a session, one on each parallel port, made from their
// sinks' names: a file (appended to), a file ending in ".pdf", "|command"
// (piped), or "none" (no printer). They outlive the programs of the session:
// each program's PC is connected to them through sink().
//
// A job ends when its printer has been idle for the idle time after output:
// a command's input is then closed and the command awaited (the next
// character starts it anew), a file closed, a PDF written with every page
// the port printed so far. Every problem is told to events.report as it is
// found, in one line naming the port and the sink; finish() ends the last
// jobs and returns the failures, those that lost characters or whose
// output failed.
#pragma once

#include <printing/buffered_printer.h>
#include <printing/paper.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace console {

struct PrintersSetup {
    std::string sink1 = "PRINTER.TXT";
    std::string sink2 = "none";
    Paper paper = Paper::letter;
    double idle_s = 2;
    std::string font_file;  // the typewriter face of PDFs
};

class Printers {
public:
    // clock gives the run's time in seconds.
    Printers(const PrintersSetup& setup, std::function<double()> clock, PrintEvents events);
    ~Printers();
    Printers(const Printers&) = delete;
    Printers& operator=(const Printers&) = delete;

    // The printer on port 0 or 1; nullptr for "none".
    PrinterSink* sink(int port);
    // Ends the jobs that have been idle for the idle time by now.
    void end_idle_jobs(double now);
    // When the next job ends if nothing more is printed: a host that waits
    // for a key wakes then to call end_idle_jobs.
    std::optional<double> next_job_end() const;
    // Ends every job; returns the reports of the failures of the session.
    std::vector<std::string> finish();

private:
    std::array<std::unique_ptr<BufferedPrinter>, 2> printers_;
};

}  // namespace console
