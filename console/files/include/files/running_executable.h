// Where the running program's own file is, from which it finds what is
// installed with it (its data, its modules) in the folder above its bin/.
#pragma once

#include <filesystem>
#include <optional>

namespace console {

// The executable's path with its links resolved; none when the system does
// not tell it.
std::optional<std::filesystem::path> running_executable();

}  // namespace console
