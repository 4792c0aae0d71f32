// Where a printer's characters go: a text file, a print command or a PDF.
// The buffered printer above it holds what an output has not yet taken.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// What became of a job when it ended.
struct JobEnd {
    std::size_t lost = 0;  // characters taken that were not printed
    std::string problem;   // what went wrong; empty when all went well
    bool written = false;  // the job's end wrote the printout (a PDF)
};

class PrintOutput {
public:
    virtual ~PrintOutput() = default;

    // Whether the output can take characters: an empty text, or why not.
    // Makes nothing that the user would see.
    virtual std::string check() = 0;
    // Takes what it can of the bytes within the time-out and returns how
    // many it took; once failed, it takes nothing until its job ends.
    virtual std::size_t write(std::string_view bytes, std::chrono::milliseconds timeout) = 0;
    // Why the output failed in the job in progress; empty while it works.
    virtual const std::string& failure() const = 0;
    // Ends the job: what was taken is printed, and the output closed.
    virtual JobEnd end_job() = 0;
    // The printer is switched off with no job in progress.
    virtual void switch_off() {}
    // Whether the printout is made at the job's end rather than as it is taken.
    virtual bool printed_at_job_end() const { return false; }
};

}  // namespace console
