// A file the run writes: every write, the flush and the close checked, so
// that a full disk or a missing folder is reported, never left unnoticed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace console {

class OutputFile {
public:
    // Throws std::runtime_error with the reason when the file cannot be made.
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* get() const { return file_; }
    // Throws std::runtime_error with the reason when not all is written.
    void write(std::string_view bytes);
    // Flushes and closes; throws std::runtime_error with the reason when
    // the file is not complete.
    void close();

private:
    std::FILE* file_ = nullptr;
};

// Writes the text as the whole file; throws std::runtime_error with the
// reason.
void write_text_file(const std::string& path, std::string_view text);

}  // namespace console
