// Starting another program in this one's place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Names the program that started this one in its place, so that a machine
// program, which starts nothing when it ends, can hand control back to it.
inline constexpr const char* started_by_variable = "PV_STARTED_BY";

// Looks the program up without regard to case in the directory of the
// running executable, then on PATH.
std::optional<std::filesystem::path> find_program(std::string_view name);

// The arguments of a program started in another's place, as the command line
// a shell would make of them (no quoting).
std::vector<std::string> argument_words(std::string_view arguments);

// Replaces this process with the program (no shell); returns only when that
// fails, with the reason.
std::string exec_program(const std::filesystem::path& path, std::string_view name,
                         std::string_view arguments);

}  // namespace console
