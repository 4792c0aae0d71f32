/*
 * Joins the program's name, help text and run function in one ConsoleProgram, handed out by
 * reference so that a caller can start it without this program's own main.
 */
#include <console/program.h>

#include "cragmire.h"

namespace {

constexpr std::string_view help =
    "Builds a landscape of 1 to 7 levels of detail from a seed, by midpoint\n"
    "displacement on a triangular lattice, and draws it as a coloured wire frame\n"
    "with water at sea level, on the 16-colour 640 by 350 display (--adapter ega,\n"
    "the default) or the 4-colour 320 by 200 one (--adapter cga), then reports the\n"
    "drawing time. The same levels and seed always give the same picture; a seed\n"
    "of 0 or an empty answer picks a random one.\n"
    "\n"
    "Keys:\n"
    "  1 to 7      the levels of detail, when asked\n"
    "  any key     stops the drawing\n"
    "  SPACE       draw another landscape\n"
    "  ESC         back to the menu\n"
    "\n"
    "Examples:\n"
    "  cragmire\n"
    "  cragmire --adapter cga\n"
    "  cragmire --headless --keys k.txt --screenshot s.png\n";

}  // namespace

namespace cragmire {

const console::ConsoleProgram& built_in_program() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the call and does not depend on the order of static initialisation.
    static const console::ConsoleProgram program{
        {"cragmire", "Cragscape", "The fractal landscape program Cragscape", help}, run};
    return program;
}

}  // namespace cragmire
