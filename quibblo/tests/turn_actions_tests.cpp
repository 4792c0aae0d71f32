/*
 * Checks two steps of a turn with tables: comparing a typed guess with the puzzle, and moving a
 * round's score into the bank.
 */
#include "turn_actions.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

// An asterisk in the puzzle stands for a typed space, not a typed asterisk, and case is ignored.
// Text after a full match does no harm, but one missing letter or a doubled space makes the guess
// wrong.
TEST(GuessMatches, ComparesEveryCharacterOfThePuzzle) {
    constexpr const char* puzzle = "HE WHO DIES*WITH THE MOST*TOYS WINS";
    const struct {
        const char* guess;
        bool right;
    } cases[] = {
        {"HE WHO DIES WITH THE MOST TOYS WINS", true},
        {"he who dies with the most toys wins", true},
        {"He Who Dies With The Most Toys Wins", true},
        {"HE WHO DIES WITH THE MOST TOYS WINS AND MORE", true},
        {"HE WHO DIES WITH THE MOST TOYS WIN", false},
        {"HE  WHO DIES WITH THE MOST TOYS WINS", false},
        {"HE WHO DIES*WITH THE MOST*TOYS WINS", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guess_matches(puzzle, c.guess), c.right) << c.guess;
    }
    // Other characters must be typed as they stand.
    EXPECT_TRUE(guess_matches("DON'T GIVE UP", "don't give up"));
    EXPECT_FALSE(guess_matches("DON'T GIVE UP", "dont give up"));
}

TEST(BankRoundScore, BanksAtLeast200) {
    const struct {
        float round_score;
        float bank_before;
        float bank_after;
    } cases[] = {{0, 0, 200}, {199, 100, 300}, {200, 0, 200}, {1250, 500, 1750}};
    for (const auto& c : cases) {
        Player player{"ALICE", c.round_score, c.bank_before, 0};
        bank_round_score(player);
        EXPECT_EQ(player.bank, c.bank_after) << c.round_score;
        EXPECT_EQ(player.round_score, 0);
    }
}

}  // namespace
}  // namespace quibblo
