// The maker's 80-column text screens in the magazine's colours: a double
// frame, the title inside it, and the keys that work on the bottom rows.
#pragma once

#include <console/console.h>

#include <string>
#include <string_view>

namespace puzlmakr {

namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int cyan = 3;
inline constexpr int light_grey = 7;
inline constexpr int dark_grey = 8;
inline constexpr int light_green = 10;
inline constexpr int light_cyan = 11;
inline constexpr int light_red = 12;
inline constexpr int light_magenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;
}  // namespace colour

// The frame stays clear of column 80, so that no write reaches a row's end
// and scrolls the screen.
inline constexpr int frame_top_row = 2;
inline constexpr int frame_bottom_row = 23;
inline constexpr int frame_left_column = 2;
inline constexpr int frame_right_column = 79;
inline constexpr int inner_left_column = frame_left_column + 1;
inline constexpr int inner_width = frame_right_column - frame_left_column - 1;
inline constexpr int title_row = 3;
inline constexpr int notice_row = 22;
inline constexpr int help_rows[] = {24, 25};

// Keys as the screens take them.
inline constexpr char key_enter = '\r';
inline constexpr char key_escape = '\x1b';
inline constexpr char key_backspace = '\b';
inline constexpr char scan_up = 72;
inline constexpr char scan_down = 80;
inline constexpr char scan_left = 75;
inline constexpr char scan_right = 77;
inline constexpr char scan_home = 71;
inline constexpr char scan_end = 79;
inline constexpr char scan_page_up = 73;
inline constexpr char scan_page_down = 81;
inline constexpr char scan_insert = 82;
inline constexpr char scan_delete = 83;

// The scan code of an extended key; 0 for another key.
char extended_scan(const std::string& key);
// A typed character in capitals; 0 for an extended key.
char upper_key(const std::string& key);

void write_at(console::Console& console, int row, int column, std::string_view text);

// The text cut or filled with blanks to the width; a cut text ends in "»".
std::string fitted(std::string_view text, int width);

// Clears the screen to the 80-column text mode and draws the frame with the
// title centred on its first row.
void draw_frame(console::Console& console, std::string_view title);
// A single rule across the inside of the frame.
void draw_rule(console::Console& console, int row);

// Writes the keys that work on the two rows below the frame, in light grey.
void show_help(console::Console& console, std::string_view first_row, std::string_view second_row);

// A line inside the frame on the notice row: white, or light red for a
// refusal.
void show_notice(console::Console& console, std::string_view text, bool refusal = false);

// Waits for Y or N (ESC answers N); other keys are ignored.
bool ask_yes_no(console::Console& console, std::string_view question);

}  // namespace puzlmakr
