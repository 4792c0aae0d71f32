/*
 * Fills in the player count and the names before the first round. Both questions share one screen
 * line, which is blanked between answers, and each repeats with a beep until the answer is
 * acceptable.
 */
#include "player_entry.h"

#include "keyboard.h"
#include "sound_effects.h"

#include <console/number_format.h>

#include <string>

namespace quibblo {

namespace {

constexpr int entry_row = 16;
constexpr int entry_column = 10;

void blank_entry_line(console::Console& console) {
    console.locate(entry_row, entry_column);
    // Thirty blanks cover columns 10 to 39.
    console.print(std::string(30, ' '));
}

int ask_player_count(console::Console& console, const Options& options) {
    console.locate(entry_row, entry_column);
    console.print("How many Players? 1-4");
    // Keys typed ahead on the earlier screens must not be taken as the count.
    flush_keyboard(console);
    while (true) {
        // A key that is no digit reads as 0.
        const float count = console::number_value(console.wait_key());
        // The lower bound turns away 0, and with it the keys that are no digit.
        if (count >= 1 && count <= players_max) {
            return static_cast<int>(count);
        }
        beep(console, options);
    }
}

std::string ask_name(console::Console& console, const Options& options, int player) {
    while (true) {
        console.locate(entry_row, entry_column);
        console.print_line("Name" + console::format_number(static_cast<float>(player)) + ":");
        flush_keyboard(console);
        console.locate(entry_row, 17);
        const std::string name = console.input_line({}, true);
        if (!name.empty()) {
            // Longer names are cut, not refused: "ALEXANDER" becomes "ALEXAND". This keeps a name
            // inside its player's ten scoreboard columns.
            return name.substr(0, name_length_max);
        }
        beep(console, options);
    }
}

}  // namespace

void enter_players(console::Console& console, GameState& game) {
    game.player_count = ask_player_count(console, game.options);
    blank_entry_line(console);
    for (int p = 1; p <= game.player_count; ++p) {
        // Players are numbered from 1, the array from 0.
        game.players[p - 1].name = ask_name(console, game.options, p);
        blank_entry_line(console);
    }
}

}  // namespace quibblo
