/*
 * Writes text at grid positions through the machine's cursor and string output, and reports errors
 * the same way. write_at places the cursor and writes; the message row, the help lines and the
 * error report are built on it. report_error does not end the program: it stores the code, sets
 * quit and returns after a key, so its callers have to stop their own work.
 */
#include "sampler.h"
#include "screen_text.h"

#include <algorithm>
#include <string>

namespace trotwell {

namespace {

void move_cursor(console::Machine& machine, int row, int column) {
    machine.set_cursor({static_cast<std::uint8_t>(std::clamp(row, 0, last_row)),
                        static_cast<std::uint8_t>(std::clamp(column, 0, last_column))});
}

}  // namespace

void write_at(console::Machine& machine, int row, int column, std::string_view text) {
    move_cursor(machine, row, column);
    // The dollar sign ends a DOS string, so the text must not contain one.
    machine.write_string(std::string(text) + "$");
}

void erase_message_row(console::Machine& machine) {
    write_at(machine, message_row, 0, message_erase_text);
}

void write_help_lines(console::Machine& machine) {
    int row = help_first_row;
    for (const std::string_view line : help_lines) {
        write_at(machine, row++, 0, line);
        // write_at places the cursor afresh for each line, so this move decides where the cursor
        // rests after the last one.
        const console::CursorPosition cursor = machine.cursor();
        move_cursor(machine, cursor.row + 1, 0);
    }
}

void report_error(Sampler& sampler, std::int16_t code) {
    sampler.error_code = code;
    sampler.quit = true;
    write_at(sampler.machine, message_row, 0, error_code_field(code));
    sampler.machine.write_character(' ');
    sampler.machine.read_key();
}

}  // namespace trotwell
