/*
 * Joins the viewer's name, help, file list and run function in one ConsoleProgram, handed out by
 * reference so that a caller can start the viewer.
 */
#include <console/program.h>

#include "glyphory.h"

namespace {

constexpr std::string_view help =
    "Shows the clip-art library named by its argument, 88 by 52 one-bit graphics\n"
    "nine to a page, each under the first 11 characters of its name. The library\n"
    "is two files: NAME.NAM of 16-byte name records and NAME.DAT of 572-byte\n"
    "graphic records; each part of the path is matched without regard to case.\n"
    "glyphmaker makes libraries.\n"
    "\n"
    "Keys:\n"
    "  any key     the next page; after the last, back to the menu\n"
    "  ESC         back to the menu\n"
    "\n"
    "Examples:\n"
    "  glyphory SAMPLE\n"
    "  glyphory art/animals\n";

// Kept apart from the help because ConsoleProgram's information takes it as a separate last field.
constexpr std::string_view files =
    "  SAMPLE.NAM, SAMPLE.DAT\n"
    "              the sample library of 36 public-domain graphics\n";

}  // namespace

namespace glyphory {

const console::ConsoleProgram& built_in_program() {
    // Built on the first call only; later calls return the same object, so a caller may keep the
    // reference.
    static const console::ConsoleProgram program{
        {"glyphory", "Glyphorama", "The clip-art viewer Glyphorama", help, files}, run};
    return program;
}

}  // namespace glyphory
