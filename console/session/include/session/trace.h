// The event log of a run: one event a line, with the run's time in seconds.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace console {

class Trace {
public:
    Trace() = default;
    // A trace that cannot be made has a failure and writes nothing.
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void event(double time, std::string_view text);
    // Flushes and closes the file; events after it are not written.
    void close();
    // Why the trace is not complete ("cannot write the trace PATH: REASON"),
    // from the first write, flush or close that failed; empty while all is
    // written.
    const std::string& failure() const { return failure_; }

private:
    void failed();

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string failure_;
};

// A number as the trace writes it: as short as it can be and still exact
// for a single (540, 0.54, 466.1638).
std::string trace_number(double value);

}  // namespace console
