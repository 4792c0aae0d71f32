/*
 * Carries out spins, vowel purchases and solve attempts on the shared GameState, whose current
 * player gains, loses or banks the round score. A paid segment or a purchase leads through
 * choose_letter to uncover_letter, and a count of zero there ends the turn. Because end_of_turn
 * may switch the current player, score changes come before it. A wrong solve only returns false
 * here and leaves the turn as it is.
 */
#include "turn_actions.h"

#include "board.h"
#include "keyboard.h"
#include "letters.h"
#include "scoreboard.h"
#include "sound_effects.h"
#include "wheel.h"

namespace quibblo {

namespace {

constexpr int result_row = 18;
constexpr int question_row = 19;
constexpr int question_column = 10;
constexpr int guess_prompt_row = 22;
constexpr int guess_row = 23;
constexpr int congratulation_row = 21;
constexpr char key_enter = 13;

void ask(console::Console& console, int row, std::string_view text) {
    console.locate(row, question_column);
    console.print_line(text);
}

// Takes keys until a letter of the wanted class (and, for consonants, one
// still available) is shown and confirmed with ENTER; another key after the
// letter replaces it.
char choose_letter(console::Console& console, const GameState& game, LetterClass wanted,
                   int echo_column) {
    // The first key and each replacement go through the same test at the top of the loop, so only
    // an allowed letter is ever shown and ENTER can confirm nothing else.
    char letter = wait_upper_key(console);
    while (true) {
        const bool allowed =
            letter_class(letter) == wanted &&
            (wanted != LetterClass::consonant || letter_in_set(letter, game.available_letters));
        if (!allowed) {
            beep(console, game.options);
            letter = wait_upper_key(console);
            continue;
        }
        console.locate(question_row, echo_column);
        console.print(std::string(1, letter));
        const std::string key = console.wait_key();
        if (!key.empty() && key[0] == key_enter) {
            return letter;
        }
        letter = upper_key(key);
    }
}

void call_consonant(console::Console& console, GameState& game, float amount) {
    ask(console, question_row, "Your Guess?");
    // The question fills columns 10 to 20, so the letter appears at 22 after one blank; the longer
    // vowel question puts it at 23.
    const char letter = choose_letter(console, game, LetterClass::consonant, 22);
    const int count = uncover_letter(console, game, letter);
    if (count == 0) {
        buzz(console, game.options);
        end_of_turn(console, game);
    } else {
        // Each uncovered tile pays the amount: 300 with two tiles adds 600.
        current(game).round_score += amount * static_cast<float>(count);
    }
    mark_letter_used(console, game, letter);
}

}  // namespace

void spin_turn(console::Console& console, GameState& game) {
    spin(console, game);
    game.last_segment = segment_under_pointer(game.pointer_x);
    highlight_segment(console, game, game.last_segment);
    // Segments count from 1, the array from 0. The special segments are recognised by exact
    // comparison, which works because wheel values are swapped whole and never calculated.
    const float value = game.wheel[game.last_segment - 1];
    game.guess_allowed = false;
    if (value == segment_bankrupt) {
        ask(console, result_row, "Bankrupt!!!");
        bankrupt_tune(console, game.options);
        // Cleared before end_of_turn, since afterwards current(game) may be the next player. The
        // bank is not touched.
        current(game).round_score = 0;
        end_of_turn(console, game);
    } else if (value == segment_free_spin) {
        ding(console, game.options);
        // No consonant is called and end_of_turn is not run, so the same player stays on turn.
        ++current(game).free_spins;
    } else if (value == segment_lose_turn) {
        ask(console, result_row, "Lose Turn!!");
        buzz(console, game.options);
        end_of_turn(console, game);
    } else {
        game.guess_allowed = true;
    }
    if (game.guess_allowed) {
        call_consonant(console, game, value);
    }
}

void vowel_purchase(console::Console& console, GameState& game) {
    ask(console, question_row, "Which Vowel?");
    const char letter = choose_letter(console, game, LetterClass::vowel, 23);
    const int count = uncover_letter(console, game, letter);
    // Paid before the count is looked at, so that a miss, which may pass the turn on, still
    // charges the buyer. The balance is not tested here: a caller letting in a score of 200 would
    // leave -50.
    current(game).round_score -= vowel_price;
    if (count == 0) {
        buzz(console, game.options);
        end_of_turn(console, game);
    }
    mark_letter_used(console, game, letter);
}

// For the puzzle "RED*FOX", both "red fox" and "Red Fox runs" match, while "redfox" is too short.
bool guess_matches(std::string_view puzzle, std::string_view guess) {
    // This also keeps guess[i] within range in the loop below.
    if (guess.size() < puzzle.size()) {
        return false;
    }
    for (std::size_t i = 0; i < puzzle.size(); ++i) {
        const char wanted = puzzle[i] == '*' ? ' ' : puzzle[i];
        char typed = guess[i];
        if (typed >= 'a' && typed <= 'z') {
            typed = static_cast<char>(typed - 'a' + 'A');
        }
        if (typed != wanted) {
            return false;
        }
    }
    return true;
}

// A round score of 150 banks 200, and one of 450 banks 450; either way the player starts again
// from zero.
void bank_round_score(Player& player) {
    player.bank +=
        player.round_score < least_banked_for_solve ? least_banked_for_solve : player.round_score;
    player.round_score = 0;
}

bool solve_attempt(console::Console& console, GameState& game) {
    clear_scoreboard(console);
    Player& player = current(game);
    console.locate(guess_prompt_row, 1);
    console.print_line(player.name + " Enter Guess and press RETURN:");
    // Keys pressed before the prompt must not become part of the guess.
    flush_keyboard(console);
    console.locate(guess_row, 1);
    const std::string guess = console.input_line({}, true);
    if (!guess_matches(game.puzzle, guess)) {
        buzz(console, game.options);
        return false;
    }
    ding(console, game.options);
    // Only the solver's round score is banked and cleared; those of the other players stay as they
    // are.
    bank_round_score(player);
    clear_scoreboard(console);
    const std::string congratulation = "Congratulations " + player.name + ", YOU'RE RIGHT!";
    console.locate(congratulation_row, centred_column(congratulation));
    console.print(congratulation);
    uncover_phrase(console, game);
    return true;
}

void end_of_turn(console::Console& console, GameState& game) {
    Player& player = current(game);
    if (player.free_spins != 0) {
        ask(console, question_row, "Use Your Free Spin? Y/N");
        flush_keyboard(console);
        const bool use = wait_yes_no(console, game.options, OtherKeys::beep);
        console.locate(question_row, question_column);
        // The question is 23 characters long, so 25 blanks wipe it out.
        console.print_line(std::string(25, ' '));
        if (use) {
            --player.free_spins;
            // Leaving before next_player is what the free spin buys: the same player goes on. A
            // player who answers no keeps the free spin.
            return;
        }
    }
    next_player(game);
}

}  // namespace quibblo
