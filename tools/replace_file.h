// Rewriting a file whole, for the tools that make the programs' data files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace file_tools {

// Writes the bytes to a temporary file beside the target (NAME.tmpPID) and
// renames it over the target, so that the target holds either its old
// contents or all of the new ones. Temporary files of the target that a
// process killed before its rename left behind are removed first. Throws
// std::runtime_error "cannot write PATH: REASON" naming the target.
void replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace file_tools
