/*
 * Checks how typed text becomes a puzzle and how a list of puzzles is searched. A typed phrase
 * comes back either as board lines joined by asterisks or with a refusal text, and an empty
 * refusal means success. The library checks answer with positions in the list, counted from 0, or
 * with nullopt when nothing fits. The tests share no state, so they can run in any order.
 */
#include "library_checks.h"
#include "phrase_breaking.h"

#include <gtest/gtest.h>

#include <string>

namespace puzlmakr {
namespace {

TEST(BoardPhrase, BreaksTypedWordsIntoBoardLinesOrRefusesThem) {
    // Without a typed asterisk, words fill a line up to 14 characters: KEEP AN EYE ON is exactly
    // 14, so THE opens the next line. A typed asterisk fixes the breaks instead, so the 15
    // characters of "fifteen letters" after one are refused rather than wrapped at their blank.
    const struct {
        const char* typed;
        const char* phrase;   // when it makes board lines
        const char* refusal;  // when it does not
    } cases[] = {
        {"he who dies with the most toys wins", "HE WHO DIES*WITH THE MOST*TOYS WINS", ""},
        {"   little    women  ", "LITTLE WOMEN", ""},
        {"FOURTEENLETTER", "FOURTEENLETTER", ""},
        {"fifteenletterss", "", "FIFTEENLETTERSS has 15 characters; a line holds 14"},
        {"keep an eye on the clock", "KEEP AN EYE ON*THE CLOCK", ""},
        {"fourteen chars fourteen chars fourteen chars",
         "FOURTEEN CHARS*FOURTEEN CHARS*FOURTEEN CHARS", ""},
        {"fourteen chars fourteen chars fourteen chars x", "",
         "the phrase has 4 lines; at most 3 fit"},
        {"don't rock the boat!", "DON'T ROCK THE*BOAT!", ""},
        {"catch-22", "CATCH-22", ""},
        {"the hound * of the * baskervilles", "THE HOUND*OF THE*BASKERVILLES", ""},
        {"a*b*c*d", "", "the phrase has 4 lines; at most 3 fit"},
        {"short*fifteen letters", "", "line 2 has 15 characters; at most 14 fit"},
        {"one**three", "", "line 2 is empty"},
        {"one*", "", "line 2 is empty"},
        {"  ", "", "there is no phrase"},
        {"tab\tand\t blank", "TAB AND BLANK", ""},
    };
    for (const auto& c : cases) {
        const BoardPhrase result = board_phrase(c.typed);
        // Compared for accepted rows too, where both sides must be empty; the typed text names the
        // failing row.
        EXPECT_EQ(result.refusal, c.refusal) << c.typed;
        if (result.refusal.empty()) {
            EXPECT_EQ(result.phrase, c.phrase) << c.typed;
        }
    }
}

TEST(NewPuzzle, TakesTheCategoryAsTypedWithinTheGamesRules) {
    const NewPuzzle fine = new_puzzle("little women", "  Title  ");
    EXPECT_EQ(fine.refusal, "");
    EXPECT_EQ(fine.puzzle.phrase, "LITTLE WOMEN");
    // The category loses its outer blanks but keeps its case, unlike the phrase.
    EXPECT_EQ(fine.puzzle.category, "Title");
    EXPECT_EQ(new_puzzle("a", std::string(38, 'C')).refusal, "");
    EXPECT_EQ(new_puzzle("a", std::string(39, 'C')).refusal,
              "the category has 39 characters; at most 38 fit");
    EXPECT_EQ(new_puzzle("a", "   ").refusal, "no category");
    EXPECT_EQ(new_puzzle("fifteenletterss", "THING").refusal,
              "FIFTEENLETTERSS has 15 characters; a line holds 14");
}

TEST(LibraryChecks, FindTextAndTheSamePhraseBlanksBreaksAndCaseAside) {
    const std::vector<Puzzle> puzzles = {
        {"LITTLE WOMEN", "TITLE", ""}, {"BUS STATION", "PLACE", ""},
        {"LITTLE*WOMEN", "BOOK", ""},  {"THE TAJ MAHAL", "LANDMARK", ""},
        {"little women", "TITLE", ""}, {"bus  station", "PLACE", ""},
    };
    // The last argument is the position to search after: entry 0 matches too but is passed over,
    // and entry 2 matches because its line break counts as a blank.
    EXPECT_EQ(find_puzzle(puzzles, "tle wo", 0), 2u);
    EXPECT_EQ(find_puzzle(puzzles, "tle wo", 2), 4u);
    // Nothing after entry 4 matches, so the search wraps round to the start.
    EXPECT_EQ(find_puzzle(puzzles, "tle wo", 4), 0u);
    EXPECT_EQ(find_puzzle(puzzles, "landmark", 0), 3u);
    EXPECT_EQ(find_puzzle(puzzles, "ZEBRA", 0), std::nullopt);
    EXPECT_EQ(duplicate_groups(puzzles),
              (std::vector<std::vector<std::size_t>>{{0, 2, 4}, {1, 5}}));
    // The first of a phrase names the next with it, every other the first.
    const std::vector<PuzzleStatus> statuses = puzzle_statuses(puzzles);
    EXPECT_EQ(statuses[0].same_as, 2u);
    EXPECT_EQ(statuses[2].same_as, 0u);
    EXPECT_EQ(statuses[4].same_as, 0u);
    EXPECT_EQ(statuses[1].same_as, 5u);
    EXPECT_EQ(statuses[3].same_as, std::nullopt);
    EXPECT_EQ(same_phrase(puzzles, "BUS*STATION"), 1u);
    // The last argument leaves one entry out, so that a puzzle is not reported as its own
    // duplicate; without it the answer is 1.
    EXPECT_EQ(same_phrase(puzzles, "BUS STATION", 1), 5u);
    EXPECT_EQ(same_phrase(puzzles, "THE TAJ MAHAL", 3), std::nullopt);
}

}  // namespace
}  // namespace puzlmakr
