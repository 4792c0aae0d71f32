/*
 * Runs the table screen as a key loop: edit_table draws the screen, waits for a key and turns it
 * into a move of the highlight, an edit, a forecast run or a return to the caller. The selection
 * is kept as a screen place, and selected_item converts it to an item number when an item is drawn
 * or edited. Edits go straight into the ledger's table, and the same ledger is passed to
 * run_forecast. Items are drawn in the colours in force, so cyan on black has to be set again
 * before a move.
 */
#include "editor.h"

#include "run_sequence.h"
#include "text_screen.h"

#include <console/number_format.h>

#include <array>
#include <cmath>

namespace ledgerly {

namespace {

constexpr float key_tone_hz = 50;
constexpr float key_tone_ticks = 1;
constexpr int first_row = 3;
constexpr int last_right_row = 18;
constexpr int last_row = 19;  // item 33, left column only
constexpr int left_column = 2;
constexpr int right_column = 40;
constexpr int legend_row = 22;

struct LegendPart {
    std::string_view text;
    int foreground;
    int background;
};

constexpr std::array<LegendPart, 8> legend = {{
    {"Arrow Keys", bright_white, blue},
    {" Move    ", magenta, black},
    {"<RETURN>", bright_white, blue},
    {" Selects    ", magenta, black},
    {"R", bright_white, blue},
    {" Runs model     ", magenta, black},
    {"<ESC>", bright_white, blue},
    {" Quits     ", magenta, black},
}};

// Built from two characters because a plain string literal starting with a null would convert to
// an empty string.
std::string extended_key(char scan) {
    return std::string{'\0', scan};
}

void key_tone(console::Console& console) {
    console.tone(key_tone_hz, key_tone_ticks);
}

void clear_legend_row(console::Console& console) {
    console.locate(legend_row, 1);
    console.print(std::string(screen_columns, ' '));
}

// Leaves the last part's magenta on black in force; callers highlight an item afterwards, which
// brings cyan back.
void draw_legend(console::Console& console) {
    clear_legend_row(console);
    console.locate(legend_row, 1);
    for (const LegendPart& part : legend) {
        console.color(part.foreground, part.background);
        console.print(part.text);
    }
}

void draw_item(console::Console& console, const AssumptionTable& table, EditorPosition position) {
    console.locate(position.row, position.column);
    console.print(item_line(table, selected_item(position)));
}

// Black on white; cyan on black is in force again afterwards.
void highlight(console::Console& console, const AssumptionTable& table, EditorPosition position) {
    console.color(black, grey);
    draw_item(console, table, position);
    console.color(cyan, black);
}

// The old item is repainted plain while position still names it; only then does position change
// and the target get the bar.
void move_to(console::Console& console, const AssumptionTable& table, EditorPosition& position,
             EditorPosition target) {
    draw_item(console, table, position);
    position = target;
    highlight(console, table, position);
}

// Draws the whole table screen; the highlight starts on item 1.
EditorPosition show_table_screen(console::Console& console, const AssumptionTable& table) {
    console.color(light_green, black);
    console.cls();
    console.locate(1, 1);
    console.print(std::string(20, ' ') + std::string(table_heading));
    console.color(cyan, black);
    for (int item = 1; item <= item_count; ++item) {
        draw_item(console, table, position_of(item));
    }
    draw_legend(console);
    const EditorPosition position;
    highlight(console, table, position);
    return position;
}

// Asks for the selected item's new value on the legend row. A value beyond
// the single-precision range is refused and the item keeps its old value.
void edit_item(console::Console& console, AssumptionTable& table, EditorPosition position) {
    // A reference into the caller's table, so the assignment below changes the ledger's own value.
    AssumptionItem& item = table.item(selected_item(position));
    clear_legend_row(console);
    console.locate(legend_row, 1);
    console.color(black, grey);
    console.print("ENTER NEW VALUE, HIT RETURN:");
    console.color(grey, black);
    console.print("    " + item.label);
    // RETURN on an empty line stores 0, because typed_value gives 0 for text without a number; the
    // old value survives only when no value comes back.
    if (const std::optional<float> value = typed_value(console.input_line("= "))) {
        item.value = *value;
        highlight(console, table, position);
    }
    draw_legend(console);
    // Needed for a refused value too: draw_legend has left magenta on black, and highlight ends by
    // restoring cyan on black.
    highlight(console, table, position);
}

}  // namespace

// Items run left to right, then down: row 3 holds 1 and 2, row 18 column 40 gives 15 * 2 + 2 = 32,
// and row 19 column 2 gives 33.
int selected_item(EditorPosition position) {
    return (position.row - first_row) * 2 + (position.column == left_column ? 1 : 2);
}

// Inverse of selected_item for items 1 to 33: item 8 gives row 3 + 7 / 2 = 6 in the right column.
EditorPosition position_of(int item) {
    return {first_row + (item - 1) / 2, item % 2 == 1 ? left_column : right_column};
}

EditorPosition moved_up(EditorPosition position) {
    if (position.row == first_row) {
        position.row = position.column == left_column ? last_row : last_right_row;
    } else {
        --position.row;
    }
    return position;
}

EditorPosition moved_down(EditorPosition position) {
    if (position.row == last_row) {
        // Row 19 exists in the left column alone, so the column needs no check here.
        position.row = first_row;
    } else if (position.row == last_right_row) {
        position.row = position.column == left_column ? last_row : first_row;
    } else {
        ++position.row;
    }
    return position;
}

std::optional<EditorPosition> column_changed(EditorPosition position) {
    if (position.row == last_row) {
        return std::nullopt;
    }
    // Subtracting from the sum of both columns swaps them: 42 - 2 = 40 and 42 - 40 = 2.
    position.column = left_column + right_column - position.column;
    return position;
}

// Signs and exponents are dropped as well, so "-5" becomes "5" and "1e3" becomes "13"; a negative
// value cannot be typed.
std::string number_characters(std::string_view typed) {
    std::string kept;
    for (const char c : typed) {
        if ((c >= '0' && c <= '9') || c == '.') {
            kept += c;
        }
    }
    return kept;
}

std::optional<float> typed_value(std::string_view typed) {
    const float value = console::number_value(number_characters(typed));
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

Next edit_table(console::Console& console, Ledger& ledger) {
    AssumptionTable& table = ledger.assumptions;
    EditorPosition position = show_table_screen(console, table);
    while (true) {
        const std::string key = console.wait_key();
        key_tone(console);
        if (key == "R" || key == "r") {
            const Next next = run_forecast(console, ledger);
            if (next != Next::table_screen) {
                return next;
            }
            // The screen is drawn afresh, so the selection returns to item 1 while the table keeps
            // its values.
            position = show_table_screen(console, table);
            continue;
        }
        if (key == extended_key(72) || key == "8") {
            move_to(console, table, position, moved_up(position));
        } else if (key == extended_key(80) || key == "2") {
            move_to(console, table, position, moved_down(position));
        } else if (key == extended_key(75) || key == "4" || key == extended_key(77) || key == "6") {
            if (const std::optional<EditorPosition> target = column_changed(position)) {
                move_to(console, table, position, *target);
            } else {
                // With the tones before and after it, a sideways key on item 33 sounds three.
                key_tone(console);
            }
        } else if (key == "\r") {
            edit_item(console, table, position);
            continue;
        } else if (key == "\x1b") {
            return Next::exit;
        }
        // Every other key, moves included, sounds the tone a second time.
        key_tone(console);
    }
}

}  // namespace ledgerly
