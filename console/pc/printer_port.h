// A parallel printer port and the sink its output goes to: a file (appended
// to), "|command" (piped), a file ending in ".pdf" (pages, written when the
// run ends), or "none" (no printer: never ready).
#pragma once

#include "pdf_printout.h"
#include "printer_command.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace console {

enum class PrinterCondition { ready, not_ready, failed };

// A sink that cannot take the output; the console's "PRN" turns it into the
// device error a program can trap.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long a print command may take to read what it is sent, and to end.
inline constexpr std::chrono::milliseconds printer_command_timeout{5000};

class PrinterPort {
public:
    explicit PrinterPort(std::string sink,
                         std::chrono::milliseconds command_timeout = printer_command_timeout);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    const std::string& sink() const { return sink_; }
    void set_paper(Paper paper) { paper_ = paper; }
    // Called once, when the sink first takes output.
    void on_first_output(std::function<void()> notify) { on_first_output_ = std::move(notify); }

    // The printer services, which never throw. check opens the sink if needed: ready (a file that
    // opens, a command while it runs), not_ready (none) or failed. send hands the bytes over at
    // once (a file has them flushed); false when the sink failed or did not take them in time.
    PrinterCondition check();
    bool send(std::string_view bytes, std::chrono::milliseconds timeout);

    // Opens the sink on first use; throws PrinterError when it cannot be
    // opened or written, or a command does not take the text in time.
    void write(std::string_view text);
    // Closes the sink so that the output is complete (a piped command then
    // runs to its end); throws PrinterError when the command failed. A PDF
    // takes the output of the whole run.
    void close();
    // At the end of the run: ends a command, writes the PDF of everything
    // printed. Returns what went wrong, or an empty text.
    std::string finish();

private:
    enum class Kind { none, file, command, pdf };

    bool is_open() const;
    // Both return what went wrong, or an empty text.
    std::string open();
    std::string deliver(std::string_view bytes, std::chrono::milliseconds timeout);
    // Closes the sink after a failure, dropping what it still holds.
    void discard();
    std::string command_name() const { return sink_.substr(1); }

    std::string sink_;
    Kind kind_;
    std::chrono::milliseconds command_timeout_;
    Paper paper_ = Paper::letter;
    int file_ = -1;
    std::unique_ptr<PrinterCommand> command_;
    bool pdf_writable_ = false;
    std::string pdf_output_;  // everything a PDF sink took
    std::function<void()> on_first_output_;
    bool printed_ = false;
};

}  // namespace console
