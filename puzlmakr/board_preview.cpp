/*
 * Draws a puzzle's board in text by converting the game's pixel positions to character columns at
 * four pixels each. The area is blanked first, then the category and the tiles are written over
 * it, so a shorter puzzle leaves nothing of the one before.
 */
#include "board_preview.h"

#include "board_layout.h"
#include "puzzle_rules.h"
#include "text_screen.h"

#include <string>

namespace puzlmakr {

namespace {

// A tile of board column c starts at pixel 20c + 10 of the 320.
int preview_column_of_tile(int board_column) {
    // Columns count from 1 and the division drops the half: tile column 1 starts at pixel 30, and
    // 30 / 4 + 1 = 8. Tiles are 5 columns apart and 3 wide, which leaves 2 between them.
    return (20 * board_column + 10) / 4 + 1;
}

// The game writes the category from its text column of 8 pixels; ours
// stands around the same middle.
int preview_column_of_category(const std::string& category) {
    // Half a character of the game is 4 pixels. Ten characters from text column 16 have their
    // middle at 8 * 15 + 40 = 160, so ours start at 40 - 5 + 1 = 36.
    const int middle_pixel =
        8 * (quibblo::centred_column(category) - 1) + 4 * static_cast<int>(category.size());
    return middle_pixel / 4 - static_cast<int>(category.size()) / 2 + 1;
}

bool letter(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

void draw_board_preview(console::Console& console, int first_row, const Puzzle& puzzle) {
    console.color(colour::light_grey, colour::black);
    for (int row = first_row; row < first_row + preview_rows; ++row) {
        write_at(console, row, inner_left_column, std::string(inner_width, ' '));
    }
    // Cut before centring, so that the column is worked out from the text really written.
    const std::string category = puzzle.category.substr(0, quibblo::category_length_max);
    console.color(colour::white, colour::black);
    write_at(console, first_row, preview_column_of_category(category), category);
    for (const quibblo::TileSpot& spot : quibblo::phrase_walk(puzzle.phrase)) {
        // A column equal to its limit is still on the board, but a line equal to its limit is not.
        // Phrases too long for the board lose the tiles outside it here.
        const bool on_board = spot.column <= static_cast<int>(quibblo::board_line_length_max) &&
                              spot.line < static_cast<int>(quibblo::board_lines_max);
        if (spot.character == ' ' || !on_board) {
            continue;
        }
        console.color(colour::black, letter(spot.character) ? colour::light_grey : colour::cyan);
        write_at(console, first_row + 2 + 2 * spot.line, preview_column_of_tile(spot.column),
                 std::string(" ") + spot.character + " ");
    }
}

}  // namespace puzlmakr
