/*
 * Takes printer output and passes it to a sink whose kind the constructor settles from its name.
 * The work for both write, which throws, and send, which returns false, is done in deliver: it
 * opens the sink on first use, hands the bytes over and drops the sink on a failure, so that the
 * next call opens it anew. Files and commands get their bytes at once, while PDF output gathers in
 * memory until finish turns it into pages. Call close or finish before destruction, since the
 * destructor only discards.
 */
#include "printer_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace console {

namespace {

std::string seconds(std::chrono::milliseconds time) {
    // Rounded up, so 200 ms reads as 1 s and not 0 s.
    return std::to_string((time.count() + 999) / 1000) + " s";
}

// Whether a PDF can be written under the name: its temporary file can be
// made beside it.
std::string pdf_writable(const std::string& path) {
    std::error_code error;
    // Checked first because a temporary file could well be made beside a directory that has the
    // wanted name.
    if (std::filesystem::is_directory(path, error)) {
        return std::strerror(EISDIR);
    }
    const std::string temporary = pdf_temporary_name(path);
    const int probe = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (probe < 0) {
        return std::strerror(errno);
    }
    ::close(probe);
    ::unlink(temporary.c_str());
    return "";
}

}  // namespace

PrinterPort::PrinterPort(std::string sink, std::chrono::milliseconds command_timeout)
    : sink_(std::move(sink)), command_timeout_(command_timeout) {
    // The order of the tests decides: "|cat > out.pdf" is a command, not a PDF, and front() needs
    // the empty name ruled out first.
    if (sink_.empty() || sink_ == "none") {
        kind_ = Kind::none;
    } else if (sink_.front() == '|') {
        kind_ = Kind::command;
    } else {
        kind_ = is_pdf_sink(sink_) ? Kind::pdf : Kind::file;
    }
}

PrinterPort::~PrinterPort() {
    discard();
}

bool PrinterPort::is_open() const {
    // A PDF has no handle to hold, so the passed probe stands for being open.
    return file_ >= 0 || command_ != nullptr || pdf_writable_;
}

std::string PrinterPort::open() {
    switch (kind_) {
        case Kind::none:
            return "Printer not ready";
        case Kind::file:
            file_ = ::open(sink_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            if (file_ < 0) {
                return "Printer not ready: cannot open " + sink_ + ": " + std::strerror(errno);
            }
            return "";
        case Kind::command:
            try {
                command_ = std::make_unique<PrinterCommand>(command_name());
            } catch (const std::runtime_error& error) {
                return "Printer not ready: cannot run " + command_name() + ": " + error.what();
            }
            return "";
        case Kind::pdf:
            if (const std::string problem = pdf_writable(sink_); !problem.empty()) {
                return "Printer not ready: cannot write " + sink_ + ": " + problem;
            }
            pdf_writable_ = true;
            return "";
    }
    return "";
}

std::string PrinterPort::deliver(std::string_view bytes, std::chrono::milliseconds timeout) {
    if (!is_open()) {
        if (std::string problem = open(); !problem.empty()) {
            return problem;
        }
    }
    std::string problem;
    switch (kind_) {
        case Kind::none:
            break;
        case Kind::file:
            while (!bytes.empty()) {
                const ssize_t written = ::write(file_, bytes.data(), bytes.size());
                if (written < 0 && errno == EINTR) {
                    continue;
                }
                // Partial writes go round again. A write of 0 bytes sets no errno, so it is
                // reported as a full disk.
                if (written <= 0) {
                    problem = "Printer error: cannot write to " + sink_ + ": " +
                              std::strerror(written < 0 ? errno : ENOSPC);
                    break;
                }
                bytes.remove_prefix(static_cast<std::size_t>(written));
            }
            break;
        case Kind::command:
            switch (command_->send(bytes, timeout)) {
                case PrinterCommand::Outcome::taken:
                    break;
                case PrinterCommand::Outcome::refused:
                    problem = "Printer error: " + command_name() + " did not take the output";
                    break;
                case PrinterCommand::Outcome::timed_out:
                    problem =
                        "Printer error: " + command_name() + " took nothing in " + seconds(timeout);
                    break;
            }
            break;
        case Kind::pdf:
            // Kept across close, so that several rounds of write and close end up in one PDF.
            pdf_output_ += bytes;
            break;
    }
    if (!problem.empty()) {
        discard();
        return problem;
    }
    if (!bytes.empty() && !printed_) {
        printed_ = true;
        if (on_first_output_) {
            on_first_output_();
        }
    }
    return "";
}

PrinterCondition PrinterPort::check() {
    // Answered before open is tried, whose error text would turn a missing printer into failed.
    if (kind_ == Kind::none) {
        return PrinterCondition::not_ready;
    }
    if (!is_open() && !open().empty()) {
        return PrinterCondition::failed;
    }
    // A command that ended by itself is dropped, so this check reports failed and the next one
    // starts a new command.
    if (command_ && !command_->running()) {
        discard();
        return PrinterCondition::failed;
    }
    return PrinterCondition::ready;
}

bool PrinterPort::send(std::string_view bytes, std::chrono::milliseconds timeout) {
    return kind_ != Kind::none && deliver(bytes, timeout).empty();
}

void PrinterPort::write(std::string_view text) {
    if (const std::string problem = deliver(text, command_timeout_); !problem.empty()) {
        throw PrinterError(problem);
    }
}

void PrinterPort::close() {
    std::string problem;
    if (file_ >= 0) {
        const int file = file_;
        // Forgotten before the close, because the descriptor must not be closed a second time even
        // when close reports an error.
        file_ = -1;
        if (::close(file) != 0) {
            problem = "Printer error: cannot write to " + sink_ + ": " + std::strerror(errno);
        }
    } else if (command_) {
        // Moved out first, so command_ is already empty when the error is thrown and the next
        // write starts a new command.
        const std::unique_ptr<PrinterCommand> command = std::move(command_);
        if (const std::string failure = command->finish(command_timeout_); !failure.empty()) {
            problem = "Printer error: " + command_name() + " " + failure;
        }
    }
    if (!problem.empty()) {
        throw PrinterError(problem);
    }
}

std::string PrinterPort::finish() {
    try {
        close();
    } catch (const PrinterError& error) {
        return error.what();
    }
    if (kind_ != Kind::pdf || pdf_output_.empty()) {
        return "";
    }
    const std::vector<PrintedPage> pages = make_pages(pdf_output_);
    // Cleared before the PDF is written, so a second finish returns an empty text and does not try
    // again, even after a failure.
    pdf_output_.clear();
    if (pages.empty()) {
        return "";
    }
    try {
        write_pdf(sink_, pages, paper_);
    } catch (const std::runtime_error& error) {
        return std::string("Printer error: ") + error.what();
    }
    return "";
}

void PrinterPort::discard() {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
    // Destroying the command kills it if it still runs. The gathered pdf_output_ stays; only the
    // probe has to pass again before more is added.
    command_.reset();
    pdf_writable_ = false;
}

}  // namespace console
