// The maker's command line for scripts: list, add, remove, check, import.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace puzlmakr {

// Whether the first argument asks for the command line rather than the
// screen: a command's name or --help.
bool is_command(std::string_view first_argument);

// Carries out the command; 0, or 1 after a message on errors when it was
// refused (nothing is then written).
int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace puzlmakr
