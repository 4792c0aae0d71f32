/*
 * Runs the settings dialogue on one screen row, writing each answer straight into the shared
 * Options. Each question is printed over or after the blanking of the one before.
 */
#include "options.h"

#include "keyboard.h"

#include <string>

namespace quibblo {

namespace {

constexpr int question_row = 19;

bool ask(console::Console& console, const Options& options, int column, std::string_view question) {
    console.locate(question_row, column);
    console.print_line(question);
    return wait_yes_no(console, options, OtherKeys::ignore);
}

void blank_question(console::Console& console, int column, int width) {
    console.locate(question_row, column);
    console.print(std::string(static_cast<std::size_t>(width), ' '));
}

}  // namespace

void next_colours(Options& options) {
    // From background 0, palette 0 the steps go to palette 1, then to background 1, palette 0;
    // after 32 steps the cycle is back at its start.
    ++options.palette;
    if (options.palette > 1) {
        options.palette = 0;
        ++options.background;
        if (options.background > 15) {
            options.background = 0;
        }
    }
}

void apply_colours(console::Console& console, const Options& options) {
    console.graphics_colors(options.background, options.palette);
}

void adjust_options(console::Console& console, Options& options) {
    options.sound_on = ask(console, options, 10, "Sound? Y/N");
    blank_question(console, 10, 30);
    options.fast_spin = ask(console, options, 10, "Fast Spin? Y/N");
    // This question starts at column 5 and is 31 characters long, so it covers the previous one at
    // columns 10 to 23 without blanking.
    options.change_wheel = ask(console, options, 5, "Change Wheel between games? Y/N");
    blank_question(console, 5, 34);
    while (ask(console, options, 10, "Change Colors? Y/N")) {
        next_colours(options);
        // Applied inside the loop so the player sees the new colours before answering again; N
        // keeps them.
        apply_colours(console, options);
    }
    blank_question(console, 10, 20);
}

}  // namespace quibblo
