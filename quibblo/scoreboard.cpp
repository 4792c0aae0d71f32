/*
 * Repaints the whole strip at the bottom of the screen from GameState, with nothing remembered
 * between calls. Each player has a field 80 pixels wide, which is ten text columns, and text and
 * graphics must keep to the same spacing.
 */
#include "scoreboard.h"

#include <console/number_format.h>

namespace quibblo {

namespace {

constexpr int name_row = 21;
constexpr int round_score_row = 23;
constexpr int bank_row = 24;
constexpr float token_y = 197;
constexpr int box_colour = 2;

}  // namespace

std::string score_text(float score) {
    return console::format_using("###,###", score);
}

void clear_scoreboard(console::Console& console) {
    console.box_filled(0, 158, 319, 199, 0);
}

void draw_scoreboard(console::Console& console, const GameState& game) {
    clear_scoreboard(console);
    for (int p = 1; p <= game.player_count; ++p) {
        const Player& player = game.players[p - 1];
        // Player 1 prints at column 2, player 3 at column 22.
        const int column = 10 * (p - 1) + 2;
        for (int k = 1; k <= player.free_spins; ++k) {
            // Tokens sit 5 pixels apart: player 2's first is at x = 85, the second at 90.
            const auto x = static_cast<float>(80 * (p - 1) + 5 * k);
            // Three circles of radius 2, 1 and 0 build one token with a ring for each colour.
            console.circle(x, token_y, 2, 1);
            console.circle(x, token_y, 1, 2);
            console.circle(x, token_y, 0, 3);
        }
        console.locate(name_row, column);
        console.print(player.name);
        console.locate(round_score_row, column);
        console.print(score_text(player.round_score));
        console.locate(bank_row, column);
        console.print(score_text(player.bank));
    }
    const auto c = static_cast<float>(game.current_player);
    // Player 1's box spans x = 5 to 65, player 4's 245 to 305.
    console.box(80 * c - 75, 158, 80 * c - 15, 168, box_colour);
}

}  // namespace quibblo
