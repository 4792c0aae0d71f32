/*
 * Runs one text field as a loop: draw the text, wait for a key, change the text or the cursor. The
 * cursor is an index from 0 to the text's length, and each branch that moves it or takes
 * characters out checks that range first.
 */
#include "line_editor.h"

#include "text_screen.h"

namespace puzlmakr {

namespace {

// Draws the part of the text that holds the cursor, the cursor's cell
// inverted.
void draw_field(console::Console& console, const Field& field, const std::string& text,
                std::size_t cursor) {
    const auto width = static_cast<std::size_t>(field.width);
    // Scrolls just far enough to keep the cursor in the last cell: with width 10 and cursor 12 the
    // text is shown from 3 and the cursor stands in cell 9.
    const std::size_t first = cursor < width ? 0 : cursor - width + 1;
    const std::string shown = fitted(text.substr(std::min(first, text.size())), field.width);
    console.color(colour::white, colour::blue);
    write_at(console, field.row, field.column, shown);
    console.color(colour::black, colour::light_grey);
    write_at(console, field.row, field.column + static_cast<int>(cursor - first),
             std::string(1, cursor < text.size() ? text[cursor] : ' '));
}

}  // namespace

std::optional<std::string> edit_line(console::Console& console, const Field& field,
                                     std::string text) {
    std::size_t cursor = text.size();
    while (true) {
        draw_field(console, field, text, cursor);
        const std::string key = console.wait_key();
        const char scan = extended_scan(key);
        const char c = key[0];
        if (scan == scan_left && cursor > 0) {
            --cursor;
        } else if (scan == scan_right && cursor < text.size()) {
            ++cursor;
        } else if (scan == scan_home) {
            cursor = 0;
        } else if (scan == scan_end) {
            cursor = text.size();
        } else if (scan == scan_delete && cursor < text.size()) {
            text.erase(cursor, 1);
        } else if (scan != 0) {
            continue;
        } else if (c == key_enter) {
            break;
        } else if (c == key_escape) {
            if (text.empty()) {
                return std::nullopt;
            }
            text.clear();
            cursor = 0;
        } else if (c == key_backspace && cursor > 0) {
            text.erase(--cursor, 1);
        } else if (static_cast<unsigned char>(c) >= ' ' && text.size() < field.length_max) {
            // The cast keeps characters above 127 from counting as negative where char is signed.
            // At length_max typed characters are ignored.
            text.insert(cursor++, 1, c);
        }
    }
    // Removes the inverted cursor cell and shows a scrolled text from its start again.
    console.color(colour::white, colour::blue);
    write_at(console, field.row, field.column, fitted(text, field.width));
    return text;
}

}  // namespace puzlmakr
