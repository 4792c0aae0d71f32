// The actions of the turn menu that change the score: the spin with its
// consonant call, the vowel purchase, the solve attempt and the end of a
// turn.
#pragma once

#include "game_state.h"

#include <console/console.h>

#include <string>
#include <string_view>

namespace quibblo {

inline constexpr float vowel_price = 250;
// The turn menu sells no vowel below this round score.
inline constexpr float least_score_for_vowel = 250;
inline constexpr float least_banked_for_solve = 200;

// Key "S": spins, then by the segment bankrupt, a free spin, a lost turn or
// the call of a consonant worth the amount for each tile it uncovers.
void spin_turn(console::Console& console, GameState& game);

// Key "B": a vowel for 250, whether it occurs or not.
void vowel_purchase(console::Console& console, GameState& game);

// Whether the guess, small letters taken as capitals, holds the puzzle's
// characters ("*" read as a blank) from its start; more after them is fine.
bool guess_matches(std::string_view puzzle, std::string_view guess);

// The round score goes to the bank, at least 200 of it.
void bank_round_score(Player& player);

// Key "G": reads a guess; a right one is banked and uncovers the phrase.
bool solve_attempt(console::Console& console, GameState& game);

// Offers a free spin to a player who holds one, else the next player's turn.
void end_of_turn(console::Console& console, GameState& game);

}  // namespace quibblo
