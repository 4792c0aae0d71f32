#include "printer_port.h"

#include <console/console.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace console {

PrinterPort::PrinterPort(std::string sink) : sink_(std::move(sink)) {}

PrinterPort::~PrinterPort() {
    discard();
}

bool PrinterPort::ready() const {
    return !sink_.empty() && sink_ != "none";
}

void PrinterPort::open() {
    if (!ready()) {
        throw DeviceError("Printer not ready");
    }
    if (sink_.front() == '|') {
        // The command is the user's own setting, run like any print command.
        // A command that ends early must fail the write, not end this program.
        std::signal(SIGPIPE, SIG_IGN);
        stream_ = popen(sink_.c_str() + 1, "w");
        piped_ = true;
    } else {
        stream_ = std::fopen(sink_.c_str(), "ab");
        piped_ = false;
    }
    if (stream_ == nullptr) {
        throw DeviceError("Printer not ready: cannot open " + sink_ + ": " + std::strerror(errno));
    }
}

void PrinterPort::write(std::string_view text) {
    if (stream_ == nullptr) {
        open();
    }
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
        discard();
        throw DeviceError("Printer error: cannot write to " + sink_);
    }
}

PrinterCondition PrinterPort::check() {
    if (!ready()) {
        return PrinterCondition::not_ready;
    }
    if (failed_) {
        return PrinterCondition::failed;
    }
    if (stream_ == nullptr) {
        try {
            open();
        } catch (const DeviceError&) {
            return PrinterCondition::not_ready;
        }
    }
    return PrinterCondition::ready;
}

bool PrinterPort::send(std::string_view bytes, std::chrono::milliseconds) {
    if (check() != PrinterCondition::ready) {
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() ||
        std::fflush(stream_) != 0) {
        failed_ = true;
        return false;
    }
    return true;
}

void PrinterPort::close() {
    if (stream_ == nullptr) {
        return;
    }
    std::FILE* stream = stream_;
    stream_ = nullptr;
    // A command that stopped reading leaves the rest unwritten: that is a
    // failure even when the command itself ended well.
    const bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    if (piped_) {
        const int status = pclose(stream);
        if (!written || status != 0) {
            throw DeviceError("Printer error: " + sink_.substr(1) + " did not take the output");
        }
    } else if (std::fclose(stream) != 0 || !written) {
        throw DeviceError("Printer error: cannot write to " + sink_);
    }
}

void PrinterPort::discard() {
    if (stream_ != nullptr) {
        piped_ ? pclose(stream_) : std::fclose(stream_);
        stream_ = nullptr;
    }
}

}  // namespace console
