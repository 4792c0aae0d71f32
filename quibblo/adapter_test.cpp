/*
 * Finds out which display adapter is active from the port address in the BIOS data area, without
 * touching the adapter itself. Only a port that is neither the monochrome nor the colour one leads
 * to the question, and the answer then decides.
 */
#include "adapter_test.h"

#include "keyboard.h"

namespace quibblo {

namespace {

// The CRT controller base port the BIOS keeps at 0040:0063; its mode-control
// port lies 4 above it.
constexpr std::uint16_t bios_data_segment = 0x40;
constexpr std::uint16_t crt_base_offset = 0x63;
constexpr int monochrome_mode_port = 0x3B8;
constexpr int colour_mode_port = 0x3D8;

}  // namespace

void test_display_adapter(console::Console& console, const Options& options) {
    // The word is stored low byte first: D4h and 03h give 3D4h, and adding 4 gives the colour port
    // 3D8h. A monochrome adapter's 3B4h becomes 3B8h in the same way.
    const int mode_port = (console.peek(bios_data_segment, crt_base_offset) |
                           console.peek(bios_data_segment, crt_base_offset + 1) << 8) +
                          4;
    if (mode_port == monochrome_mode_port) {
        console.print_line("I have dectected a Monochorme Display Adapter or");
        console.print_line("a Hercules Graphics Adapter. LEXORAMA");
        console.print_line("needs a Color Graphics Adapter! Program aborted...");
        console.end();
    }
    if (mode_port == colour_mode_port) {
        return;
    }
    console.color(7, 0);
    console.cls();
    console.locate(15, 5);
    console.print("You must have a COLOR graphics adapter to play!");
    console.locate(16, 5);
    console.print("Do You? Y/N");
    if (!wait_yes_no(console, options, OtherKeys::beep)) {
        console.cls();
        console.print("Sorry, you can't play without the right equipment...");
        console.end();
    }
}

}  // namespace quibblo
