// A text file as a printer: every character appended as it comes. The file
// is made at a job's first character, never before, and closed at its end.
#pragma once

#include <printing/print_output.h>

#include <string>

namespace console {

class PrintFile : public PrintOutput {
public:
    explicit PrintFile(std::string path) : path_(std::move(path)) {}
    ~PrintFile() override;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // Ready when the file can be written, or made in its folder.
    std::string check() override;
    std::size_t write(std::string_view bytes, std::chrono::milliseconds timeout) override;
    const std::string& failure() const override { return failure_; }
    JobEnd end_job() override;

private:
    std::string cannot_write(int error) const;

    std::string path_;
    int file_ = -1;
    std::string failure_;
};

}  // namespace console
