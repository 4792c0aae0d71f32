// The event log of a run: one event a line, with the run's time in seconds.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace console {

class Trace {
public:
    Trace() = default;
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool enabled() const { return file_ != nullptr; }
    void event(double time, std::string_view text);

private:
    std::FILE* file_ = nullptr;
};

// A number as the trace writes it: as short as it can be and still exact
// for a single (540, 0.54, 466.1638).
std::string trace_number(double value);

}  // namespace console
