/*
 * Writes timed events to a log file, or does nothing when the path is empty.
 */
#include "trace.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace console {

Trace::Trace(const std::string& path) {
    if (!path.empty()) {
        file_ = std::fopen(path.c_str(), "w");
        if (file_ == nullptr) {
            throw std::runtime_error("cannot write the trace " + path);
        }
    }
}

Trace::~Trace() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void Trace::event(double time, std::string_view text) {
    if (file_ != nullptr) {
        std::fprintf(file_, "%.3f %.*s\n", time, static_cast<int>(text.size()), text.data());
        // Flushed per event, so the lines written so far survive an end of the process that skips
        // the destructor.
        std::fflush(file_);
    }
}

std::string trace_number(double value) {
    char text[64];
    // Narrowing to float first keeps the digits few: the double nearest 466.1638 prints as
    // 466.1638.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value),
                                   std::chars_format::fixed);
    return end.ec == std::errc{} ? std::string(text, end.ptr) : std::string("0");
}

}  // namespace console
