// Reading a file whole that the user or a program names: only a regular
// file, and only up to a size that suits what it is, so that a device, a
// pipe or a huge file is refused at once instead of read for ever.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

inline constexpr std::size_t kibibyte = 1024;
inline constexpr std::size_t mebibyte = 1024 * kibibyte;
// Key scripts, their recordings and random tapes.
inline constexpr std::size_t run_input_limit_bytes = 16 * mebibyte;

// "1 MiB", "64 KiB", "100 bytes".
std::string size_text(std::size_t bytes);

// A line of a file read without its blanks, tabs and carriage returns at
// either end.
std::string_view trimmed(std::string_view text);

// The whole file. Throws std::runtime_error "cannot read the WHAT PATH:
// REASON" when it cannot be read, is a folder, a device or a pipe, or holds
// more than limit bytes.
std::string read_input_file(const std::string& path, std::string_view what,
                            std::size_t limit = run_input_limit_bytes);

}  // namespace console
