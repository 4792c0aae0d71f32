// Files written whole or not at all: the new contents go to a temporary file
// beside the target, which a rename then puts in its place, so that a full
// disk, a crash or a kill never leaves a part of a file where a good one was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace console {

// One file being written. The temporary file is made afresh under a random
// name in the target's folder (never opened through a link or over another
// file); a target that is a symbolic link is written at the file it points
// to, and a file replaced keeps its mode. A device or a pipe in the target's
// place is written directly. Temporary files of the target left by a process
// that has ended are removed first. Until commit() the target is untouched;
// one dropped without commit() removes its temporary file. Errors are
// std::runtime_error with the reason only.
class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);
    // On disk, then in the target's place.
    void commit();

private:
    void discard();

    std::filesystem::path target_;     // the file replaced, links followed
    std::filesystem::path temporary_;  // empty when writing a device directly
    int descriptor_ = -1;
};

// The bytes as the whole file; throws std::runtime_error "cannot write PATH:
// REASON" naming the path.
void replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The text as the whole file; throws std::runtime_error with the reason.
void write_text_file(const std::filesystem::path& path, std::string_view text);

// Whether the file can be written whole: a temporary file can be made beside
// it (or the device opened). An empty text, or the reason.
std::string can_create(const std::filesystem::path& path);

}  // namespace console
