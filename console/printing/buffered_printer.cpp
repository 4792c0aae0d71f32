/*
 * Passes characters to a PrintOutput and keeps in held_ those it has not taken, in order. take()
 * and state() first end a job that has been idle too long, then offer the held characters again
 * unless the output has failed. end_job() makes the last attempt, counts what was lost and resets
 * the buffer and the flags for the next job.
 */
#include <printing/buffered_printer.h>

namespace console {

namespace {

// How long a job's end waits for the output to take what it still holds.
constexpr std::chrono::seconds last_delivery_time_out{5};

}  // namespace

BufferedPrinter::BufferedPrinter(std::string port, std::string sink,
                                 std::unique_ptr<PrintOutput> output, double idle_s,
                                 std::function<double()> clock, PrintEvents events)
    : port_(std::move(port)),
      sink_(std::move(sink)),
      output_(std::move(output)),
      idle_s_(idle_s),
      clock_(std::move(clock)),
      events_(std::move(events)) {}

PrinterState BufferedPrinter::state() {
    end_idle_job(clock_());
    if (!held_.empty() && !failed()) {
        // The zero time-out lets a status query move held characters along without waiting for a
        // slow output.
        deliver(std::chrono::milliseconds(0));
    }
    if (failed()) {
        return PrinterState::failed;
    }
    // A printer that holds characters is there all the same.
    not_ready_ = output_->check();
    if (not_ready_.empty()) {
        return PrinterState::ready;
    }
    // Within a job the reason is only kept for problem(); outside one it is reported too, but not
    // as a failure.
    if (!in_job_) {
        report(port_ + " (" + sink_ + "): " + not_ready_, false);
    }
    return PrinterState::failed;
}

PrinterState BufferedPrinter::take(std::uint8_t character, std::chrono::milliseconds timeout) {
    const double now = clock_();
    end_idle_job(now);
    in_job_ = true;
    last_output_ = now;
    // The character is held even after a failure, so that it follows older ones and is counted as
    // lost at the job's end.
    held_ += static_cast<char>(character);
    if (!failed()) {
        deliver(timeout);
    }
    if (failed()) {
        return PrinterState::failed;
    }
    // Busy still means accepted: the character is in held_, and sending it again would print it
    // twice.
    return held_.empty() ? PrinterState::ready : PrinterState::busy;
}

std::string BufferedPrinter::problem() const {
    if (failed()) {
        return "Printer error: " + output_->failure();
    }
    return "Printer not ready: " + not_ready_;
}

void BufferedPrinter::end_idle_job(double now) {
    // With idle_s_ 2 and the last take() at 10 s, the job ends at the first call from 12 s on.
    if (in_job_ && now >= last_output_ + idle_s_) {
        end_job();
    }
}

std::optional<double> BufferedPrinter::job_end() const {
    if (!in_job_) {
        return std::nullopt;
    }
    return last_output_ + idle_s_;
}

void BufferedPrinter::finish() {
    if (in_job_) {
        end_job();
    }
    output_->switch_off();
}

void BufferedPrinter::deliver(std::chrono::milliseconds timeout) {
    const std::size_t taken = output_->write(held_, timeout);
    held_.erase(0, taken);
    // The event comes once a job, with the first characters taken; an output that prints at the
    // job's end is announced by end_job() instead.
    if (taken > 0 && !printed_ && !output_->printed_at_job_end()) {
        printed_ = true;
        if (events_.printed) {
            events_.printed(sink_);
        }
    }
}

void BufferedPrinter::end_job() {
    if (!held_.empty() && !failed()) {
        deliver(last_delivery_time_out);
    }
    // A copy, because failure() returns a reference to the output's own text, which ending the job
    // may change.
    const std::string failure = output_->failure();
    const JobEnd end = output_->end_job();
    // Three characters still held and five taken but not printed make eight lost.
    const std::size_t lost = held_.size() + end.lost;
    held_.clear();
    in_job_ = false;
    printed_ = false;
    // The job's end knows best why an output failed (a command's exit status).
    const std::string reason = end.problem.empty() ? failure : end.problem;
    if (lost > 0) {
        report(port_ + " (" + sink_ + "): " + std::to_string(lost) +
                   " characters not printed: " + reason,
               true);
    } else if (!reason.empty()) {
        report(port_ + " (" + sink_ + "): " + reason, true);
    }
    if (end.written && events_.printed) {
        events_.printed(sink_);
    }
}

void BufferedPrinter::report(const std::string& text, bool failure) {
    if (failure) {
        failures_.push_back(text);
    }
    if (events_.report) {
        events_.report(text);
    }
}

}  // namespace console
