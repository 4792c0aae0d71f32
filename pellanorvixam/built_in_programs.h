// The programs of the magazine's executable, the menu first.
#pragma once

#include <runner/built_in_program.h>

#include <span>

namespace pellanorvixam {

std::span<const console::BuiltInProgram> built_in_programs();

}  // namespace pellanorvixam
