#include <console/program.h>

#include "glyphory.h"

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"glyphory", "Glyphorama",
                                               "The clip-art viewer Glyphorama"};
    return console::run_program(info, argc, argv, glyphory::run);
}
