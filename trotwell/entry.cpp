/*
 * Describes the sampler to the program runner: its names, the help texts and the function that
 * runs it. The texts are fixed strings that repeat values defined elsewhere, so a change to the
 * pacing, the keys or the error codes has to be made here as well.
 */
#include <machine/program.h>

#include "trotwell.h"

namespace {

// The speeds follow from pacing.h: 1193182 / 2048 gives 582.61 ticks a second, and the starting
// delay of 28 lasts 28 + 1 = 29 ticks, so 582.61 / 29 is about 20.1 frames.
constexpr std::string_view help =
    "A horse trots in a loop on the 320 by 200 screen, paced by the program's own\n"
    "fast timer (582.61 ticks a second; at the start a frame lasts 29 ticks, 20.1\n"
    "frames a second), with five lines of help below it. RETURN prints the Z44\n"
    "order form on the first ready printer port (--printer, then --printer2),\n"
    "three characters at a time while the horse goes on. Started with the screen\n"
    "already in the 320 by 200 mode, it leaves the screen, its palette and the\n"
    "mode as they are.\n"
    "\n"
    "Keys:\n"
    "  UP, DOWN    faster, slower: one step a frame\n"
    "  -, +        backward, forward (main keyboard or keypad)\n"
    "  RETURN      print the order form\n"
    "  any other key\n"
    "              the next frame at once; clears the message row\n"
    "  ESC         leave (not while the form prints)\n"
    "\n"
    "Examples:\n"
    "  trotwell\n"
    "  trotwell --printer order.pdf\n"
    "  trotwell --headless --keys k.txt --screenshot s.png\n"
    "              with k.txt holding {WAIT 500}{UP}{WAIT 2000}{ESC}: the sampler\n"
    "              only looks for keys between frames, so each waits first\n";

constexpr std::string_view files =
    "  TROTWELL.PIC\n"
    "              the frames of the horse: a 26-byte header, then up to 26\n"
    "              frames, each a 10-byte header and its rows in the screen's\n"
    "              byte format\n"
    "  PRINTER.TXT\n"
    "              the printed order form, in the current directory unless\n"
    "              --printer names another file, a command or none\n";

// Covers each nonzero code of error_codes.h, grouped by cause; they all end in the same exit
// status, so only the number on the screen tells them apart.
constexpr std::string_view exit_statuses =
    "  1  a failure, whose code shows on row 23 until a key is pressed: 885 no\n"
    "     TROTWELL.PIC; 74, 76, 77 a failed or short read; 8999, 8998, 8522, 8523\n"
    "     a bad header or frames that the file does not hold; 8431, 8566 no\n"
    "     memory; 7320, 7321 a frame too wide or too tall; 32765 to 32767 and 8201\n"
    "     the operating system's checks\n";

}  // namespace

namespace trotwell {

// The static object is built on the first call and outlives it, so the returned reference stays
// valid.
const console::MachineProgram& built_in_program() {
    static const console::MachineProgram program{
        {"trotwell", "Z44 Sampler", "The animation sampler Z44 Sampler", help, files,
         exit_statuses},
        run};
    return program;
}

}  // namespace trotwell
