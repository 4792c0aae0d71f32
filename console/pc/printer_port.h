// A parallel printer port and the sink its output goes to: a file (appended
// to), "|command" (piped), or "none" (no printer: never ready).
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace console {

enum class PrinterCondition {
    ready,      // the sink takes output
    not_ready,  // no printer ("none") or a sink that cannot be opened
    failed,     // the sink failed while writing
};

class PrinterPort {
public:
    explicit PrinterPort(std::string sink);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    bool ready() const;
    // Opens the sink if needed and tells whether it takes output; never
    // throws.
    PrinterCondition check();
    // Hands the bytes to the sink at once; false when the sink did not take
    // them within the time-out or failed. Never throws.
    bool send(std::string_view bytes, std::chrono::milliseconds time_out);
    // Opens the sink on first use; throws DeviceError when it cannot be
    // opened or written.
    void write(std::string_view text);
    // Closes the sink so that the output is complete (a piped command then
    // runs to its end); throws DeviceError when the command failed.
    void close();
    const std::string& sink() const { return sink_; }

private:
    void open();
    // Closes the sink after a failure, dropping what it still holds.
    void discard();

    std::string sink_;
    std::FILE* stream_ = nullptr;
    bool piped_ = false;
    bool failed_ = false;
};

}  // namespace console
