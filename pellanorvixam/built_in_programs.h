// The programs of the magazine's executable, the menu first.
#pragma once

#include <console/program.h>

#include <span>

namespace pellanorvixam {

std::span<const console::BuiltInProgram* const> built_in_programs();

}  // namespace pellanorvixam
