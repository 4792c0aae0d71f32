/*
 * Wraps a C stream so that failures become exceptions. Writing ends with close(), which reports
 * late errors; the destructor closes silently a file that an exception left open.
 */
#include "output_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace console {

namespace {

[[noreturn]] void failed(int error) {
    throw std::runtime_error(error != 0 ? std::strerror(error) : "write error");
}

}  // namespace

OutputFile::OutputFile(const std::string& path) {
    errno = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        failed(errno);
    }
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void OutputFile::write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed(errno);
    }
}

void OutputFile::close() {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    // Saved at once, because fclose may overwrite errno.
    const int flush_error = errno;
    const bool closed = std::fclose(file_) == 0;
    // Cleared before either throw below, so that the destructor does not close the stream a second
    // time.
    file_ = nullptr;
    if (!flushed) {
        failed(flush_error);
    }
    if (!closed) {
        failed(errno);
    }
}

void write_text_file(const std::string& path, std::string_view text) {
    OutputFile file(path);
    file.write(text);
    file.close();
}

}  // namespace console
