/*
 * Bundles the game's names, help texts and run function into one program description and hands out
 * a reference to it.
 */
#include <console/program.h>

#include "quibblo.h"

namespace {

// Adjacent literals join into one text, so each line needs its own newline. The key list is plain
// text: a key changed in the game must be changed here by hand.
constexpr std::string_view help =
    "One to four players at one keyboard spin a prize wheel, call consonants for\n"
    "the amount it shows, buy vowels for 250 and solve hidden phrases. The\n"
    "winnings of each solved puzzle are banked, round after round, until the\n"
    "players quit. The game needs a colour adapter: it refuses a monochrome one\n"
    "and asks first on any other. Its data files are looked for in the current\n"
    "directory, then in each directory of --data, then in the installed data.\n"
    "\n"
    "Keys:\n"
    "  S           spin the wheel\n"
    "  B           buy a vowel\n"
    "  P           pass the turn\n"
    "  G           guess the phrase\n"
    "  A           adjust sound, fast spin, wheel shuffle and colours\n"
    "  Q           quit\n"
    "\n"
    "Examples:\n"
    "  quibblo\n"
    "  quibblo --mute\n"
    "  quibblo --headless --keys game.keys --random game.tape --screenshot end.png\n";

constexpr std::string_view files =
    "  PUZZLES.TXT\n"
    "              the puzzle library: the count, then a phrase line and a\n"
    "              category line for each puzzle\n"
    "  PVXTITLE.BIN\n"
    "              the title picture\n";

}  // namespace

namespace quibblo {

const console::ConsoleProgram& built_in_program() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid and every call gives the same object.
    static const console::ConsoleProgram program{
        {"quibblo", "LEXORAMA", "The word-puzzle game LEXORAMA", help, files}, run};
    return program;
}

}  // namespace quibblo
