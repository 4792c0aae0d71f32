/*
 * Draws the opening text screen from top to bottom, waits for a key and clears the screen again.
 * Colours and positions are console state, so each piece of text is preceded by its own colour and
 * locate calls. The credit lines go through one helper, and the column of the longer ones is
 * computed from their length.
 */
#include "title_screen.h"

#include <string_view>

namespace cragmire {

namespace {

constexpr int black = 0;
constexpr int blue = 1;
constexpr int light_grey = 7;
constexpr int light_cyan = 11;
constexpr int light_magenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;
constexpr int screen_columns = 80;

// The column that centres the text on the 80-column screen.
int centred(std::string_view text) {
    // Columns count from 1, hence the + 1. For 51 characters, (80 - 51) / 2 = 14 after integer
    // division, so the text starts in column 15 with 14 blanks before it and 15 after. The text
    // must not be longer than 80 characters, or the column can drop below 1.
    return (screen_columns - static_cast<int>(text.size())) / 2 + 1;
}

void credit_line(console::Console& console, int row, int column, int colour,
                 std::string_view text) {
    console.color(colour, blue);
    console.locate(row, column);
    console.print_line(text);
}

}  // namespace

void show_title_screen(console::Console& console) {
    // The colour is set before the clearing, so that the whole screen takes the blue background
    // and not just the cells with text.
    console.color(yellow, blue);
    console.cls();
    console.locate(8, 28);
    console.print_line("PELLANORVIXAM presents...");
    console.print_line();
    console.color(white, blue);
    console.locate(10, 29);
    console.print_line("Cragscape");
    console.print_line();

    constexpr std::string_view method = "Mountains, coasts and seas by midpoint displacement";
    constexpr std::string_view lattice = "on a triangular lattice of up to seven levels";
    constexpr std::string_view greeting = "Enjoy the view";
    constexpr std::string_view seeds = "Every seed grows its own landscape";
    credit_line(console, 12, centred(method), light_grey, method);
    credit_line(console, 14, centred(lattice), light_grey, lattice);
    // The column is fixed at 33; centred would give 34 for these 14 characters.
    credit_line(console, 16, 33, light_cyan, greeting);
    credit_line(console, 18, centred(seeds), light_magenta, seeds);

    console.color(white, blue);
    console.locate(20, 28);
    console.print("Press any key to begin.");
    console.wait_key();
    console.color(white, black);
    console.cls();
}

}  // namespace cragmire
