/*
 * Follows the puzzle library from its text to the puzzle that is played. The count on the first
 * line decides how many pairs of phrase and category lines read_library loads, fits_board tells
 * which of them can be shown, and choose_puzzle draws among the loaded entries and marks its pick
 * as used. Random numbers come in through a function, so a test can supply a fixed tape or a
 * seeded generator and count the draws.
 */
#include "puzzle_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace quibblo {
namespace {

// Every line gets its ending, the last one too, so a final "" stands for an empty category line
// and not for a missing one.
std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A failed read is reported and gives an empty library, so tests that index the entries assert the
// size first.
PuzzleLibrary read(const std::string& contents) {
    console::TextFile file(contents);
    std::optional<PuzzleLibrary> library = read_library(file);
    EXPECT_TRUE(library.has_value());
    return library.value_or(PuzzleLibrary{});
}

TEST(LibraryCount, TakesTheLeadingNumberOfTheFirstLine) {
    // Text after the number and a fraction are ignored, text before it or a minus sign gives 0,
    // and 400 is the ceiling.
    const struct {
        const char* line;
        int count;
    } cases[] = {
        {" 35", 35}, {"35", 35}, {"35 puzzles", 35}, {"  120  ", 120}, {"A35", 0},
        {"", 0},     {"-3", 0},  {"450", 400},       {"400", 400},     {"7.5", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(library_count(c.line), c.count) << '"' << c.line << '"';
    }
}

TEST(ReadLibrary, ReadsOnlyThePuzzlesTheCountCallsFor) {
    const PuzzleLibrary library = read(crlf_lines({" 3", "ONE", "THING", "TWO", "PLACE", "THREE",
                                                   "EVENT", "FOUR", "TITLE", "FIVE", "PEOPLE"}));
    ASSERT_EQ(library.entries.size(), 3u);
    EXPECT_EQ(library.entries[2].phrase, "THREE");
    EXPECT_EQ(library.entries[2].category, "EVENT");
}

TEST(ReadLibrary, CutsACountAbove400) {
    std::string contents = " 450\r\n";
    for (int k = 1; k <= 450; ++k) {
        contents += "PUZZLE " + std::to_string(k) + "\r\nTHING\r\n";
    }
    const PuzzleLibrary library = read(contents);
    ASSERT_EQ(library.entries.size(), 400u);
    // The surplus is dropped from the end, so the last entry kept is number 400.
    EXPECT_EQ(library.entries.back().phrase, "PUZZLE 400");
}

TEST(ReadLibrary, TakesLinesWholeWithCommasBlanksAndEmptyCategories) {
    const PuzzleLibrary library =
        read(crlf_lines({"2", " APPLES, PEARS*AND PLUMS ", "THING", "NOBODY PLAYS ME", ""}));
    ASSERT_EQ(library.entries.size(), 2u);
    EXPECT_EQ(library.entries[0].phrase, " APPLES, PEARS*AND PLUMS ");
    EXPECT_EQ(library.entries[1].category, "");
    // Loading does not judge an entry: the empty category is kept here and only fits_board turns
    // it down.
    EXPECT_FALSE(fits_board(library.entries[1]));
}

TEST(ReadLibrary, RefusesAFileShorterThanItsCount) {
    // The first text lacks the second puzzle's category and the other has no count line. Both give
    // no library at all, not a partial one.
    for (const std::string& contents : {crlf_lines({"2", "ONE", "THING", "TWO"}), std::string()}) {
        console::TextFile file(contents);
        EXPECT_FALSE(read_library(file).has_value()) << contents;
    }
}

TEST(FitsBoard, KeepsThreeLinesOfFourteenAndACategoryOf38) {
    const std::string category_38(38, 'C');
    // Limits are tried on both sides: 14 characters fit and 15 do not, a category of 38 fits and
    // 39 does not. A star at either end or a doubled one leaves an empty line, which is refused
    // too.
    const struct {
        const char* phrase;
        std::string category;
        bool fits;
    } cases[] = {
        {"HE WHO DIES*WITH THE MOST*TOYS WINS", "PHRASE", true},
        {"FOURTEEN CHARS*A*B", category_38, true},
        {"X", "T", true},
        {"FIFTEEN CHARS!!", "THING", false},
        {"ONE*TWO*THREE*FOUR", "THING", false},
        {"ONE**THREE", "THING", false},
        {"ONE*", "THING", false},
        {"*ONE", "THING", false},
        {"", "THING", false},
        {"FINE", "", false},
        {"FINE", category_38 + "C", false},
        {"HE WHO DIES*WITH THE MOST*TOYS wins", "PHRASE", false},  // never called
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fits_board({c.phrase, c.category}), c.fits) << c.phrase << " / " << c.category;
    }
}

TEST(RandomPick, ScalesTheRandomNumberAndStaysInRange) {
    // The pick is 1 plus the whole part of the product, so 0.5 * 30 = 15 gives 16. Numbers outside
    // 0 to 1 are held to the first or last entry.
    EXPECT_EQ(random_pick(0.0f, 30), 1);
    EXPECT_EQ(random_pick(0.5f, 30), 16);
    EXPECT_EQ(random_pick(0.99999994f, 30), 30);
    EXPECT_EQ(random_pick(1.5f, 30), 30);
    EXPECT_EQ(random_pick(-0.5f, 30), 1);
}

PuzzleLibrary numbered_library(int count) {
    PuzzleLibrary library;
    for (int k = 1; k <= count; ++k) {
        library.entries.push_back({"PUZZLE " + std::to_string(k), "THING"});
    }
    return library;
}

RandomSource seeded_random(unsigned seed) {
    // The lambda holds the engine by shared pointer, so it can advance it from a const call and
    // its copies continue one sequence.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<float>(0, 1)(*engine); };
}

TEST(ChoosePuzzle, PlaysEveryPuzzleOnceBeforeStartingAfresh) {
    PuzzleLibrary library = numbered_library(30);
    const RandomSource random = seeded_random(7);
    std::set<std::size_t> chosen;
    std::vector<std::size_t> order;
    for (int round = 0; round < 30; ++round) {
        const std::optional<std::size_t> index = choose_puzzle(library, random);
        ASSERT_TRUE(index.has_value());
        EXPECT_TRUE(chosen.insert(*index).second) << "entry " << *index << " played twice";
        order.push_back(*index);
    }
    EXPECT_EQ(chosen.size(), 30u);
    // Sorted order would mean that the entries were simply played as they stand in the file.
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
    // The 31st round finds every entry played and starts afresh.
    const std::optional<std::size_t> again = choose_puzzle(library, random);
    ASSERT_TRUE(again.has_value());
    // Exactly one used entry shows that all the marks were cleared before the new pick was marked.
    EXPECT_EQ(std::count_if(library.entries.begin(), library.entries.end(),
                            [](const LibraryEntry& e) { return e.used; }),
              1);
}

TEST(ChoosePuzzle, DrawsAgainForUsedAndUnplayableEntries) {
    PuzzleLibrary library = numbered_library(4);
    library.entries[0].category = "";                  // never played
    library.entries[1].phrase = "ONE*TWO*THREE*FOUR";  // runs off the board
    library.entries[2].used = true;
    // With four entries these numbers name entries 1, 2, 3 and 4 in turn: 0.3 * 4 = 1.2 gives 2,
    // for example. The first three are refused, each costing one number, and a fifth draw would
    // make tape.at throw.
    std::vector<float> tape = {0.0f, 0.3f, 0.6f, 0.9f};
    std::size_t next = 0;
    const std::optional<std::size_t> index =
        choose_puzzle(library, [&] { return tape.at(next++); });
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(next, 4u);
    EXPECT_TRUE(library.entries[3].used);
}

// A count with a fraction loads its whole part, and the pick scales by the
// entries loaded: r x 7.9 would name the unloaded entry 8 for r >= 7 / 7.9.
TEST(ChoosePuzzle, AFractionalCountPicksAmongTheLoadedEntriesOnly) {
    std::string contents = "  7.9\r\n";
    for (int k = 1; k <= 8; ++k) {
        contents += "PUZZLE " + std::to_string(k) + "\r\nTHING\r\n";
    }
    const PuzzleLibrary loaded = read(contents);
    ASSERT_EQ(loaded.entries.size(), 7u);
    // Scaled by 7, 0.95 gives 6.65 and so index 6; scaled by 7.9 it would give 7.505 and index 7,
    // past the end.
    const struct {
        float random;
        std::size_t index;
    } cases[] = {{0.95f, 6}, {0.99999994f, 6}, {0.8f, 5}, {0.0f, 0}};
    for (const auto& c : cases) {
        // Each case needs a fresh copy, since choosing marks an entry as used.
        PuzzleLibrary library = loaded;
        // The spare number lets a second draw show up as a wrong count instead of an exception.
        std::vector<float> tape = {c.random, 0.5f};
        std::size_t next = 0;
        EXPECT_EQ(choose_puzzle(library, [&] { return tape.at(next++); }), c.index) << c.random;
        EXPECT_EQ(next, 1u);
    }
}

// With nothing playable the search must end without a result, not go on drawing for ever. An empty
// library ends the same way.
TEST(ChoosePuzzle, FindsNothingInALibraryWithoutAPlayableEntry) {
    PuzzleLibrary library = numbered_library(2);
    library.entries[0].category = "";
    library.entries[1].phrase = "A PHRASE MUCH TOO LONG FOR ONE LINE";
    EXPECT_FALSE(choose_puzzle(library, seeded_random(1)).has_value());
    PuzzleLibrary empty;
    EXPECT_FALSE(choose_puzzle(empty, seeded_random(1)).has_value());
}

// The library that ships with the game.
TEST(ShippedLibrary, HoldsAtLeast200PuzzlesThatAllFitTheBoard) {
    // Binary mode keeps the CR characters, which the check of line endings below needs.
    std::ifstream in(std::string(QUIBBLO_DATA_DIR) + "/PUZZLES.TXT", std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    ASSERT_FALSE(contents.empty());
    const std::string first_line = contents.substr(0, contents.find("\r\n"));
    EXPECT_EQ(first_line[0], ' ') << "the welcome screen shows the count after a blank";
    const PuzzleLibrary library = read(contents);
    EXPECT_GE(library.entries.size(), 200u);
    EXPECT_EQ(static_cast<int>(library.entries.size()), library_count(first_line));

    const std::set<std::string> categories = {"PHRASE",   "THING",     "PEOPLE",
                                              "PLACE",    "QUOTATION", "EVENT",
                                              "LANDMARK", "TITLE",     "FICTIONAL CHARACTER"};
    std::set<std::string> phrases;
    for (const LibraryEntry& entry : library.entries) {
        EXPECT_TRUE(fits_board(entry)) << entry.phrase;
        EXPECT_TRUE(categories.count(entry.category)) << entry.category;
        EXPECT_TRUE(phrases.insert(entry.phrase).second) << "twice: " << entry.phrase;
        // This also rules out digits and punctuation.
        EXPECT_EQ(entry.phrase.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ *"), std::string::npos)
            << entry.phrase;
        // A solve attempt must type every blank; none at a line's ends or doubled.
        for (const char* bad : {"  ", " *", "* "}) {
            EXPECT_EQ(entry.phrase.find(bad), std::string::npos) << entry.phrase;
        }
        EXPECT_NE(entry.phrase.front(), ' ') << entry.phrase;
        EXPECT_NE(entry.phrase.back(), ' ') << entry.phrase;
    }
    for (std::size_t at = contents.find('\n'); at != std::string::npos;
         at = contents.find('\n', at + 1)) {
        // Testing at > 0 first keeps the look-back inside the text when it begins with a line
        // feed.
        ASSERT_TRUE(at > 0 && contents[at - 1] == '\r') << "lines end in CR LF";
    }
}

}  // namespace
}  // namespace quibblo
