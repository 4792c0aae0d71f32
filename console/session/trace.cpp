/*
 * Writes an event log, one line with a time for each event, and stops at the first failure, whose
 * message it keeps; trace_number formats numbers for text.
 */
#include <session/trace.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace console {

Trace::Trace(const std::string& path) : path_(path) {
    // An empty path leaves file_ null, which turns event and close into no-ops.
    if (!path.empty()) {
        errno = 0;
        file_ = std::fopen(path.c_str(), "w");
        if (file_ == nullptr) {
            failed();
        }
    }
}

Trace::~Trace() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void Trace::failed() {
    // The first failure is kept, as it is nearest to the cause.
    if (failure_.empty()) {
        failure_ = "cannot write the trace " + path_ + ": " +
                   (errno != 0 ? std::strerror(errno) : "write error");
    }
}

void Trace::event(double time, std::string_view text) {
    if (file_ != nullptr && failure_.empty()) {
        errno = 0;
        // Flushed at once, so that the trace holds every event however the
        // process ends.
        if (std::fprintf(file_, "%.3f %.*s\n", time, static_cast<int>(text.size()), text.data()) <
                0 ||
            std::fflush(file_) != 0) {
            failed();
        }
    }
}

void Trace::close() {
    if (file_ != nullptr) {
        errno = 0;
        const bool flushed = std::fflush(file_) == 0;
        if (!flushed) {
            failed();
        }
        errno = 0;
        if (std::fclose(file_) != 0) {
            failed();
        }
        // Keeps the destructor, and a second close, from closing the file again.
        file_ = nullptr;
    }
}

std::string trace_number(double value) {
    char text[64];
    // The narrowing to float sheds rounding noise: 0.30000000000000004 is written as "0.3".
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value),
                                   std::chars_format::fixed);
    return end.ec == std::errc{} ? std::string(text, end.ptr) : std::string("0");
}

}  // namespace console
