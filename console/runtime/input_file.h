// Reading a file the user named for the run (a key script, a random tape).
#pragma once

#include <string>
#include <string_view>

namespace console {

// The whole file; throws std::runtime_error "cannot read the WHAT PATH:
// REASON" when it cannot be read, a folder included.
std::string read_input_file(const std::string& path, std::string_view what);

}  // namespace console
