// The typewriter face of PDF printouts, or another monospaced face when it
// is missing, so that a printout is never lost for want of a font.
#pragma once

#include <string>

namespace console {

struct PrintFont {
    std::string file;     // empty when no monospaced face was found at all
    std::string warning;  // why another face than the one asked for is used
};

// The typewriter face the build chose.
std::string default_print_font();

// The font file asked for when it is there, else the monospaced face that
// fontconfig finds.
PrintFont find_print_font(const std::string& wanted);

}  // namespace console
