// A PDF file as a printer: it takes every character, and at each job's end
// writes the file anew with every page the port has printed so far.
#pragma once

#include <printing/paper.h>
#include <printing/print_output.h>

#include <functional>
#include <string>

namespace console {

class PrintPdf : public PrintOutput {
public:
    // font_file: the typewriter face asked for; warn hears once when another
    // face stands in for it.
    PrintPdf(std::string path, Paper paper, std::string font_file,
             std::function<void(const std::string&)> warn);

    // Ready when the file can be made in its folder.
    std::string check() override;
    std::size_t write(std::string_view bytes, std::chrono::milliseconds timeout) override;
    const std::string& failure() const override { return failure_; }
    JobEnd end_job() override;
    bool printed_at_job_end() const override { return true; }

private:
    std::string path_;
    Paper paper_;
    std::string font_file_;
    bool font_found_ = false;
    std::function<void(const std::string&)> warn_;
    std::string printout_;       // everything the port printed
    std::size_t job_bytes_ = 0;  // of which this job's
    std::string failure_;        // never set: the file is written at the job's end
};

}  // namespace console
