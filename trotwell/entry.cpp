#include <console/program.h>

#include "trotwell.h"

namespace trotwell {

const console::BuiltInProgram& built_in_program() {
    static const console::BuiltInProgram program{
        {"trotwell", "Z44 Sampler", "The animation sampler Z44 Sampler"}, {}, run};
    return program;
}

}  // namespace trotwell
