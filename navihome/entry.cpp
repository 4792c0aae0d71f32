/*
 * Joins the menu's name, title, help and files texts with navihome::run in one ConsoleProgram, so
 * that code holding the reference can start the menu without its own copy of these texts.
 */
#include <console/program.h>

#include "navihome.h"

namespace {

constexpr std::string_view help =
    "Shows the programs of this issue, one a line with its number, title and a\n"
    "short description, and starts the chosen one in its place; the programs come\n"
    "back to the menu when they end. A program that is not installed is shown in\n"
    "grey, marked \"not installed\", and cannot be chosen. For Glyphorama the menu\n"
    "asks which clip-art library to show; ENTER alone shows the sample library.\n"
    "\n"
    "Keys:\n"
    "  1 to 5      start the program of that number\n"
    "  UP, DOWN    move the bar\n"
    "  ENTER       start the program under the bar\n"
    "  ESC         close the menu\n"
    "\n"
    "Examples:\n"
    "  navihome\n"
    "  navihome --fullscreen\n";

constexpr std::string_view files =
    "  quibblo, ledgerly, cragmire, trotwell, glyphory\n"
    "              the programs, looked for beside navihome, then on PATH\n";

}  // namespace

namespace navihome {

// The object is built on the first call and lives until the process ends, so callers may keep the
// reference; each call returns the same one.
const console::ConsoleProgram& built_in_program() {
    static const console::ConsoleProgram program{
        {"navihome", "Pellanorvixam", "The menu of the magazine Pellanorvixam", help, files}, run};
    return program;
}

}  // namespace navihome
