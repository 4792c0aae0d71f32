/*
 * Puts the questions on the text screen and turns the answers into a display, a level count and a
 * seed. Each function blocks on the console until it has a usable answer. The display question is
 * asked after a probe of BIOS memory, and without the right hardware it is skipped and the
 * standard display returned.
 */
#include "questions.h"

#include "landscape.h"

namespace cragmire {

namespace {

constexpr int black = 0;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr float random_seed_range = 10;

// The video interrupt's segment in an adapter ROM (C000h) and the EGA
// switches set for an enhanced colour display.
bool has_enhanced_display(const console::Console& console) {
    // Vector 10h fills bytes 40h to 43h, so 43h is the high byte of its segment; the mask accepts
    // C0h to CFh.
    const bool adapter_rom = (console.peek(0x0000, 0x0043) & 0xF0) == 0xC0;
    const bool enhanced_monitor = (console.peek(0x0040, 0x0088) & 0x0F) == 9;
    return adapter_rom && enhanced_monitor;
}

}  // namespace

Display ask_display(console::Console& console) {
    if (!has_enhanced_display(console)) {
        return Display::standard;
    }
    console.color(cyan, black);
    console.print_line();
    console.print_line(
        "You have an EGA-compatible board AND an EGA-compatible monitor.  This program");
    console.print_line(
        "displays MUCH nicer pictures with such a setup.  Do you wish me to take full");
    console.print("advantage of it? ");
    const std::string key = console.wait_key();
    console.print_line(key);
    // Any key other than Y or y, ESC included, means the standard display.
    return key == "Y" || key == "y" ? Display::enhanced : Display::standard;
}

int ask_levels(console::Console& console) {
    console.color(green, black);
    console.print_line();
    console.print("Number of levels (1-7):  ");
    while (true) {
        const std::string key = console.wait_key();
        // The size test comes first, so key[0] is read from a one-character string and a longer
        // key name is ignored.
        if (key.size() == 1 && key[0] >= '0' + min_levels && key[0] <= '0' + max_levels) {
            console.print_line(key);
            return key[0] - '0';
        }
    }
}

float ask_seed(console::Console& console) {
    const float seed =
        console.input_number("Seed ('0' or [RETURN] alone for RANDOM seed):  ", true);
    // A negative seed passes through unchanged; for 0, a random number of 0.25 gives the seed 2.5.
    if (seed == 0) {
        return console.rnd() * random_seed_range;
    }
    return seed;
}

}  // namespace cragmire
