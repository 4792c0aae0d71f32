// A printer with a buffer on a port: it keeps every character its output
// has not taken and sends it first when the output takes again, so a slow
// printer loses nothing. A job ends when the printer has been idle for the
// idle time after output, or when it is finished; what was still not
// printed then is reported with its count.
#pragma once

#include <pc/printer_sink.h>
#include <printing/print_output.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace console {

struct PrintEvents {
    // A printout is on its way to the sink: the first character of a job
    // taken by a file or a command, or a PDF written.
    std::function<void(const std::string& sink)> printed;
    // A one-line report of a problem or a warning.
    std::function<void(const std::string& report)> report;
};

class BufferedPrinter : public PrinterSink {
public:
    // port names the port in reports ("LPT1"); clock gives the run's time
    // in seconds.
    BufferedPrinter(std::string port, std::string sink, std::unique_ptr<PrintOutput> output,
                    double idle_s, std::function<double()> clock, PrintEvents events);

    PrinterState state() override;
    PrinterState take(std::uint8_t character, std::chrono::milliseconds timeout) override;
    void end_idle_job() override { end_idle_job(clock_()); }
    const std::string& name() const override { return sink_; }
    std::string problem() const override;

    void end_idle_job(double now);
    // When the job in progress ends if nothing more is printed.
    std::optional<double> job_end() const;
    // Ends the job in progress and switches the printer off.
    void finish();
    // The reports of jobs that lost characters or whose output failed.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void deliver(std::chrono::milliseconds timeout);
    void end_job();
    bool failed() const { return !output_->failure().empty(); }
    void report(const std::string& text, bool failure);

    std::string port_;
    std::string sink_;
    std::unique_ptr<PrintOutput> output_;
    double idle_s_;
    std::function<double()> clock_;
    PrintEvents events_;

    std::string held_;  // characters the output has not taken yet
    bool in_job_ = false;
    bool printed_ = false;  // the printed event of this job came
    double last_output_ = 0;
    std::string not_ready_;  // why the last check found the output unable
    std::vector<std::string> failures_;
};

}  // namespace console
