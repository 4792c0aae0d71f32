/*
 * Draws the text screens by setting a colour and then placing text with write_at, with fitted
 * cutting or padding it where older text on the row must vanish. Keys arrive as strings of one
 * character, or of two for extended keys, and are reduced to a single value, 0 meaning no match.
 * ask_yes_no joins both halves.
 */
#include "text_screen.h"

namespace puzlmakr {

namespace {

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
constexpr char cut_mark = '\xAF';  // »

}  // namespace

char extended_scan(const std::string& key) {
    return key.size() == 2 && key[0] == '\0' ? key[1] : 0;
}

// Only a to z change; other single characters, ESC among them, pass through as they are, which
// ask_yes_no relies on.
char upper_key(const std::string& key) {
    if (key.size() != 1) {
        return 0;
    }
    const char c = key[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void write_at(console::Console& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.print(text);
}

// The width must not be negative, as the cast would make it huge. With width 4, ABCDEF becomes ABC
// and the cut mark, and AB gains two blanks.
std::string fitted(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(width);
    std::string cell(text.substr(0, room));
    // A text that fits exactly keeps its last character. At width 0 the cell is empty, and back()
    // would be undefined.
    if (text.size() > room && room > 0) {
        cell.back() = cut_mark;
    }
    cell.resize(room, ' ');
    return cell;
}

void draw_rule(console::Console& console, int row) {
    console.color(colour::cyan, colour::black);
    write_at(console, row, frame_left_column,
             std::string(1, tee_right) + std::string(inner_width, single_horizontal) + tee_left);
}

void draw_frame(console::Console& console, std::string_view title) {
    console.screen(console::ScreenMode::text80);
    console.color(colour::light_grey, colour::black);
    console.cls();
    console.color(colour::cyan, colour::black);
    const std::string horizontal(inner_width, double_horizontal);
    write_at(console, frame_top_row, frame_left_column,
             double_top_left + horizontal + double_top_right);
    for (int row = frame_top_row + 1; row < frame_bottom_row; ++row) {
        write_at(console, row, frame_left_column, std::string(1, double_vertical));
        write_at(console, row, frame_right_column, std::string(1, double_vertical));
    }
    write_at(console, frame_bottom_row, frame_left_column,
             double_bottom_left + horizontal + double_bottom_right);
    console.color(colour::yellow, colour::black);
    // A title of 4 characters starts at column 3 + (76 - 4) / 2 = 39; an odd remainder leaves the
    // extra blank on the right.
    write_at(console, title_row,
             inner_left_column + (inner_width - static_cast<int>(title.size())) / 2, title);
}

void show_help(console::Console& console, std::string_view first_row, std::string_view second_row) {
    console.color(colour::light_grey, colour::black);
    const std::string_view rows[] = {first_row, second_row};
    for (int k = 0; k < 2; ++k) {
        // Padding to 79 wipes the longer help of an earlier screen and still stays clear of column
        // 80.
        write_at(console, help_rows[k], 1, fitted(rows[k], 79));
    }
}

void show_notice(console::Console& console, std::string_view text, bool refusal) {
    console.color(refusal ? colour::light_red : colour::white, colour::black);
    write_at(console, notice_row, inner_left_column + 1, fitted(text, inner_width - 2));
}

bool ask_yes_no(console::Console& console, std::string_view question) {
    // The notice holds 74 characters, so a question of up to 70 keeps its Y/N in view.
    show_notice(console, std::string(question) + " Y/N");
    while (true) {
        const std::string key = console.wait_key();
        const char c = upper_key(key);
        if (c == 'Y' || c == 'N' || c == key_escape) {
            show_notice(console, "");
            return c == 'Y';
        }
    }
}

}  // namespace puzlmakr
