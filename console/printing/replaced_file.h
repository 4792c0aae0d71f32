// A file written whole: into a temporary file beside it, made safely (a new
// file of a random name, never through a link), then renamed over it, so an
// existing file is only ever replaced by a complete one and keeps its mode.
// A temporary file that a killed write left is removed by the next write of
// the same file.
#pragma once

#include <cstddef>
#include <string>

namespace console {

class ReplacedFile {
public:
    // Throws std::runtime_error "cannot write PATH: REASON".
    explicit ReplacedFile(std::string path);
    // Removes the temporary file unless it was committed.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // False when not all was written; error() says why.
    bool write(const void* bytes, std::size_t count);
    int error() const { return error_; }
    // Flushes the temporary file to the disk and renames it over the file;
    // throws std::runtime_error "cannot write PATH: REASON".
    void commit();

private:
    [[noreturn]] void fail(int error);

    std::string path_;
    std::string temporary_;
    int file_ = -1;
    int error_ = 0;
};

// Whether a file can be made under the name, without making it: an empty
// text, or the reason.
std::string can_create(const std::string& path);

}  // namespace console
