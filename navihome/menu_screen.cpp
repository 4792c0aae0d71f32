/*
 * Paints the menu on a fixed 80-column grid by moving the cursor and printing in the colour set
 * last. draw_menu sets the screen mode and paints everything, so it has to run before the other
 * functions, which repaint only their own rows. Moving the bar therefore takes two draw_entry
 * calls, one for the row it leaves and one for the row it reaches. No state is kept here: the
 * caller passes in the selection and the availability.
 */
#include "menu_screen.h"

#include <string>

namespace navihome {

namespace {

// Colour numbers of the text screen.
constexpr int black = 0;
constexpr int cyan = 3;
constexpr int light_grey = 7;
constexpr int dark_grey = 8;
constexpr int light_cyan = 11;
constexpr int yellow = 14;
constexpr int white = 15;

// Code page 437 line characters.
constexpr char double_top_left = '\xC9';
constexpr char double_top_right = '\xBB';
constexpr char double_bottom_left = '\xC8';
constexpr char double_bottom_right = '\xBC';
constexpr char double_horizontal = '\xCD';
constexpr char double_vertical = '\xBA';
constexpr char single_horizontal = '\xC4';
constexpr char tee_right = '\xC7';  // double vertical joined by a single line on the right
constexpr char tee_left = '\xB6';
constexpr char pointer = '\x1A';  // arrow pointing right

// The frame stays clear of column 80, so no write ever moves the cursor
// past a row end and scrolls the screen.
constexpr int frame_top_row = 2;
constexpr int frame_bottom_row = 23;
constexpr int frame_left_column = 2;
constexpr int frame_right_column = 79;
constexpr int inner_width = frame_right_column - frame_left_column - 1;
constexpr int name_row = 4;
constexpr int subtitle_row = 5;
constexpr int upper_rule_row = 7;
// Five entries take rows 9, 11, 13, 15 and 17; a sixth would land on row 19, where the lower rule
// is drawn.
constexpr int first_entry_row = 9;
constexpr int entry_row_step = 2;
constexpr int lower_rule_row = 19;
constexpr int notice_row = 21;
constexpr int help_row = 25;

// Columns of an entry: the highlight bar spans the frame's inside but one
// blank on each side.
constexpr int bar_column = frame_left_column + 2;
// 76 - 2 = 74 cells, columns 4 to 77, between the frame's sides at 2 and 79.
constexpr int bar_width = inner_width - 2;
constexpr int pointer_column = bar_column + 1;
constexpr int number_column = bar_column + 3;
constexpr int title_column = bar_column + 6;
constexpr int description_column = bar_column + 19;
// Column 64. A description of 39 characters starts at column 23 and ends at 61, so it stays clear
// of this mark.
constexpr int absent_column = bar_column + 60;
constexpr int notice_column = bar_column + 1;

void write_at(console::Console& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.print(text);
}

void write_centred(console::Console& console, int row, std::string_view text) {
    // An odd blank goes to the right: 19 characters leave 57 blanks, 28 before and 29 after, so
    // the text starts at column 31.
    const int column = frame_left_column + 1 + (inner_width - static_cast<int>(text.size())) / 2;
    write_at(console, row, column, text);
}

void draw_rule(console::Console& console, int row) {
    write_at(console, row, frame_left_column,
             std::string(1, tee_right) + std::string(inner_width, single_horizontal) + tee_left);
}

void draw_frame(console::Console& console) {
    console.color(cyan, black);
    const std::string horizontal(inner_width, double_horizontal);
    write_at(console, frame_top_row, frame_left_column,
             double_top_left + horizontal + double_top_right);
    for (int row = frame_top_row + 1; row < frame_bottom_row; ++row) {
        write_at(console, row, frame_left_column, std::string(1, double_vertical));
        write_at(console, row, frame_right_column, std::string(1, double_vertical));
    }
    write_at(console, frame_bottom_row, frame_left_column,
             double_bottom_left + horizontal + double_bottom_right);
    draw_rule(console, upper_rule_row);
    draw_rule(console, lower_rule_row);
}

// Cuts or fills the text to exactly width cells, so printing it also wipes whatever stood there;
// width must not be negative.
std::string padded(std::string_view text, int width) {
    std::string cell(text.substr(0, static_cast<std::size_t>(width)));
    cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

}  // namespace

void draw_menu(console::Console& console, const Availability& available,
               std::optional<std::size_t> selected) {
    console.screen(console::ScreenMode::text80);
    console.color(light_grey, black);
    console.cls();
    draw_frame(console);
    console.color(yellow, black);
    write_centred(console, name_row, "\x04  Pellanorvixam  \x04");
    console.color(light_cyan, black);
    write_centred(console, subtitle_row, "the magazine on disk \xFA this issue's programs");
    // An empty selected equals no index, so the menu is then drawn without a bar.
    for (std::size_t index = 0; index < entry_count; ++index) {
        draw_entry(console, index, available[index], selected == index);
    }
    console.color(light_grey, black);
    console.locate(help_row, 1);
    // 79 blanks from column 1 stop short of column 80 on this row too.
    console.print(padded("", 79));
    // The space after \x19 is needed: a hex escape takes in all hex digits that follow, and the
    // "a" of "and" is one.
    write_centred(console, help_row,
                  "Press a number, or move with \x18 \x19 and press ENTER.   ESC leaves the menu.");
}

// The index must be below entry_count, as the array access does not check it.
void draw_entry(console::Console& console, std::size_t index, bool available, bool selected) {
    const MenuEntry& entry = menu_entries[index];
    const int row = first_entry_row + static_cast<int>(index) * entry_row_step;
    const int paper = selected ? cyan : black;
    // Being absent outranks being selected: such an entry under the bar is dark grey on cyan, not
    // black on cyan.
    const auto ink = [&](int normal) { return !available ? dark_grey : selected ? black : normal; };

    console.color(black, paper);
    // Blanking the full bar first removes an old highlight and pointer, which the writes below
    // would not cover.
    write_at(console, row, bar_column, padded("", bar_width));
    if (selected) {
        write_at(console, row, pointer_column, std::string(1, pointer));
    }
    console.color(ink(yellow), paper);
    write_at(console, row, number_column, std::to_string(index + 1));
    console.color(ink(white), paper);
    write_at(console, row, title_column, entry.title);
    console.color(ink(light_grey), paper);
    write_at(console, row, description_column, entry.description);
    if (!available) {
        write_at(console, row, absent_column, "not installed");
    }
}

void show_notice(console::Console& console, std::string_view text) {
    console.color(white, black);
    // 73 cells from column 5 end at 77, and the padding erases a longer notice shown before.
    write_at(console, notice_row, notice_column, padded(text, bar_width - 1));
}

std::string ask_library(console::Console& console) {
    // Clears the old notice and leaves white on black set for the prompt.
    show_notice(console, "");
    console.locate(notice_row, notice_column);
    const std::string answer = console.input_line("Clip-art library to show (ENTER for SAMPLE): ");
    // Only an answer of no characters selects the sample; a single space is returned as typed.
    return answer.empty() ? std::string(sample_library) : answer;
}

}  // namespace navihome
