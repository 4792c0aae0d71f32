/*
 * Drives the game from start-up through an endless run of rounds. Each round draws a puzzle, sets
 * up the wheel and board, and then takes turns until round_over is set; each turn waits for a menu
 * key, acts on it and repairs the screen. GameState carries everything between the steps. Neither
 * loop has a way out of the program: leaving goes through exit_sequence.
 */
#include "quibblo.h"

#include "adapter_test.h"
#include "board.h"
#include "game_state.h"
#include "keyboard.h"
#include "letters.h"
#include "options.h"
#include "player_entry.h"
#include "puzzle_library.h"
#include "scoreboard.h"
#include "sound_effects.h"
#include "title_screens.h"
#include "turn_actions.h"
#include "wheel.h"

#include <string>

namespace quibblo {

namespace {

constexpr int menu_row = 17;
constexpr int question_row = 19;

// The three blanks fill the text to 40 characters, the width of the screen, so "(A)djust" begins
// on the next row.
constexpr std::string_view full_menu = "(S)pin, (B)uy Vowel, (P)ass, (G)uess,   (A)djust or (Q)uit";
// These keys, the menu text and the cases of take_turn have to agree: a key listed here without a
// case would be taken and do nothing.
constexpr std::string_view full_menu_keys = "SBPGQA";
constexpr std::string_view vowels_menu = "ONLY VOWELS! (P)ass, (G)uess or (Q)uit";
constexpr std::string_view vowels_menu_keys = "PGQ";

void write_at(console::Console& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.print(text);
}

void blank_at(console::Console& console, int row, int column, int width) {
    write_at(console, row, column, std::string(static_cast<std::size_t>(width), ' '));
}

// Shows the menu for what is still hidden and takes one of its keys.
char take_menu_key(console::Console& console, GameState& game) {
    // Worked out afresh for each turn, since the letters still available change during the round.
    const bool only_vowels = only_vowels_hidden(game.puzzle, game.available_letters);
    if (only_vowels) {
        vowel_alarm(console, game.options);
    }
    write_at(console, menu_row, 1, only_vowels ? vowels_menu : full_menu);
    const std::string_view keys = only_vowels ? vowels_menu_keys : full_menu_keys;
    // Flushed after the alarm and the menu, so a key struck during them does not choose an action
    // unseen.
    flush_keyboard(console);
    while (true) {
        const char key = wait_upper_key(console);
        if (keys.find(key) == std::string_view::npos) {
            beep(console, game.options);
        } else if (key == 'B' && current(game).round_score < least_score_for_vowel) {
            // B is on the menu, but the round score is too low for a vowel. The wait goes on, so a
            // B that is returned has already met the minimum.
            buzz(console, game.options);
        } else {
            // Both rows are blanked because the full menu runs over into the second.
            blank_at(console, menu_row, 1, 39);
            blank_at(console, menu_row + 1, 1, 39);
            return key;
        }
    }
}

void end_round(console::Console& console, GameState& game) {
    // Set before the question; on Y the turn finishes its redrawing and then the loop in
    // play_round stops.
    game.round_over = true;
    write_at(console, question_row, 11, "Another Round? Y/N");
    if (!wait_yes_no(console, game.options, OtherKeys::beep)) {
        exit_sequence(console, game);
    }
}

void quit_question(console::Console& console, GameState& game) {
    console.locate(question_row, 10);
    console.print_line("QUIT? Y/N");
    // On N the turn just ends without next_player, so the same player gets the menu again.
    if (wait_yes_no(console, game.options, OtherKeys::ignore)) {
        exit_sequence(console, game);
    }
}

void take_turn(console::Console& console, GameState& game) {
    switch (take_menu_key(console, game)) {
        case 'S':
            spin_turn(console, game);
            break;
        case 'A':
            // Changing options does not cost the turn.
            adjust_options(console, game.options);
            break;
        case 'B':
            vowel_purchase(console, game);
            break;
        case 'P':
            next_player(game);
            break;
        case 'G':
            // A right solve ends the round; a wrong one passes the turn on.
            if (solve_attempt(console, game)) {
                end_round(console, game);
            } else {
                next_player(game);
            }
            break;
        case 'Q':
            quit_question(console, game);
            break;
    }
    // Runs after whichever action was taken, so the menu starts from a current scoreboard and
    // cleared question rows.
    draw_scoreboard(console, game);
    restore_segment(console, game);
    blank_at(console, 18, 5, 30);
    blank_at(console, question_row, 10, 15);
}

// A library without a single puzzle that fits the board ends the game.
[[noreturn]] void no_puzzles(console::Console& console, GameState& game) {
    write_at(console, 10, 4, "There is no puzzle I can play in");
    write_at(console, 11, 4, "my library. Please add puzzles!");
    write_at(console, 13, 12, "Press any key...");
    console.wait_key();
    // The [[noreturn]] promise holds only if exit_sequence does not come back.
    exit_sequence(console, game);
}

void play_round(console::Console& console, GameState& game) {
    // The turn moves on before the round starts, so a new round does not open with the player who
    // ended the last one, unless that player is alone.
    next_player(game);
    // Clears the scores of the round only; the banks are left as they are.
    for (Player& player : game.players) {
        player.round_score = 0;
    }
    const std::optional<std::size_t> chosen =
        choose_puzzle(game.library, [&console] { return console.rnd(); });
    // no_puzzles does not return, which is why chosen can be dereferenced below without another
    // test.
    if (!chosen) {
        no_puzzles(console, game);
    }
    game.puzzle = game.library.entries[*chosen].phrase;
    game.category = game.library.entries[*chosen].category;
    set_up_wheel(console, game);
    draw_board(console, game);
    draw_scoreboard(console, game);
    game.pointer_x = pointer_start_x;
    game.pointer_direction = 1;
    // Must be cleared here: it is still true from the previous round, and the loop would otherwise
    // not run at all.
    game.round_over = false;
    while (!game.round_over) {
        take_turn(console, game);
    }
    console.cls();
}

}  // namespace

void run(console::Console& console) {
    GameState game;
    // Comes before the graphics mode is set, as the game may not go on with the adapter it finds.
    test_display_adapter(console, game.options);
    console.randomize_from_clock();
    console.screen(console::ScreenMode::cga320);
    apply_colours(console, game.options);
    console.cls();
    game.library = load_library(console);
    build_tiles(console, game.images);
    title_and_welcome(console, game);
    enter_players(console, game);
    console.cls();
    // play_round begins by moving to the next player, so the game starts out from the last one.
    game.current_player = game.player_count;
    while (true) {
        play_round(console, game);
    }
}

}  // namespace quibblo
