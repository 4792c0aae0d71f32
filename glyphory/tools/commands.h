// The library maker's command line: create, add, list, extract.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace glyphory::maker {

// Carries out the command in the arguments (without the program's name);
// results go to out, errors to errors. Returns the exit status: 0 done, 1
// failed, 2 bad command line.
int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace glyphory::maker
