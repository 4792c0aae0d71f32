// Starting another program in this one's place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Looks the program up without regard to case in the directory of the
// running executable, then on PATH.
std::optional<std::filesystem::path> find_program(std::string_view name);

// Replaces this process with the program (no shell); returns only when that
// fails, with the reason.
std::string exec_program(const std::filesystem::path& path, std::string_view name,
                         std::string_view arguments);

}  // namespace console
