/*
 * Runs the menu: finds out which programs can start, draws the screen, then handles one key at a
 * time until a program is started or the menu ends. The bar's position and the availability table
 * live in run and are passed to the selection and drawing functions. The bar stands only on
 * entries that can start, and is absent when there are none.
 */
#include "navihome.h"

#include "menu_entries.h"
#include "menu_screen.h"
#include "menu_selection.h"

#include <optional>
#include <string>

namespace navihome {

namespace {

constexpr char key_enter = '\r';
constexpr char key_escape = '\x1b';
constexpr char scan_up = 72;
constexpr char scan_down = 80;

// Does not return: run relies on this after ENTER and after a number. The library question is
// answered before the viewer is started, as its answer is the argument.
[[noreturn]] void start_entry(console::Console& console, std::size_t index) {
    const MenuEntry& entry = menu_entries[index];
    if (entry.program == clip_art_program) {
        console.start_program(entry.program, ask_library(console));
    }
    console.start_program(entry.program);
}

void refuse(console::Console& console, std::size_t index) {
    show_notice(console, std::string(menu_entries[index].title) +
                             " is not built or installed in this copy.");
    console.beep();
}

}  // namespace

void run(console::Console& console) {
    // Filled once, before the first drawing; later keys use this same table.
    Availability available{};
    for (std::size_t index = 0; index < entry_count; ++index) {
        available[index] = console.can_start(menu_entries[index].program);
    }
    std::optional<std::size_t> selected = first_selection(available, console.previous_program());
    draw_menu(console, available, selected);

    while (true) {
        const std::string key = console.wait_key();
        // Arrow keys come as two characters, a zero and a scan code; other two-character keys give
        // direction 0 and are ignored.
        if (key.size() == 2 && key[0] == '\0') {
            const int direction = key[1] == scan_up ? -1 : key[1] == scan_down ? 1 : 0;
            if (direction == 0 || !selected) {
                continue;
            }
            const std::size_t next = step_selection(available, *selected, direction);
            // The old entry is drawn first: when it is the only one that can start, next is the
            // same entry and the second call puts the highlight back.
            draw_entry(console, *selected, true, false);
            draw_entry(console, next, true, true);
            selected = next;
        } else if (key[0] == key_escape) {
            console.end();
        } else if (key[0] == key_enter) {
            if (selected) {
                start_entry(console, *selected);
            }
            // Reached only when no entry can start, since start_entry does not return.
            console.beep();
        } else if (key[0] >= '1' && key[0] < static_cast<char>('1' + entry_count)) {
            const auto index = static_cast<std::size_t>(key[0] - '1');
            if (!available[index]) {
                refuse(console, index);
                continue;
            }
            if (selected) {
                draw_entry(console, *selected, true, false);
            }
            draw_entry(console, index, true, true);
            start_entry(console, index);
        }
    }
}

}  // namespace navihome
