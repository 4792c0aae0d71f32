// Whole games in the headless host, from the title to NAVIHOME, driven by a
// key script and a random tape.
#include "quibblo.h"
#include "wheel.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quibblo {
namespace {

namespace fs = std::filesystem;

constexpr console::ProgramInfo info{"quibblo", "LEXORAMA", "game tests"};
constexpr const char* toys_puzzle = "HE WHO DIES*WITH THE MOST*TOYS WINS";
constexpr const char* toys_guess = "he who dies with the most toys wins";
// The two "Press any key..." of the title and welcome screens.
constexpr const char* past_title = "xy";

using console::testing::read_file;
using console::testing::text_row;

std::string snapshot(const console::testing::RunResult& result, const std::string& name) {
    return read_file(result.dir / (name + ".txt"));
}

std::size_t count_of(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

// Where the wheel's pointer is between spins.
struct Pointer {
    int x = 154;
    int direction = 1;
};

// The random number that makes the shortest spin from the pointer land on
// the segment; the pointer moves there.
float spin_to(Pointer& pointer, int segment) {
    for (int steps = 100; steps <= 999; ++steps) {
        Pointer moved = pointer;
        for (int left = steps; left > 1; --left) {
            step_pointer(moved.x, moved.direction);
        }
        if (segment_under_pointer(moved.x) == segment) {
            pointer = moved;
            return (static_cast<float>(steps - 100) + 0.5f) / 900;
        }
    }
    ADD_FAILURE() << "no spin reaches segment " << segment;
    return 0;
}

// Segments of the wheel as it starts (the tapes shuffle it by swapping
// segment 1 with itself).
constexpr int segment_600 = 17;
constexpr int segment_400 = 5;
constexpr int segment_bankrupt_at = 3;
constexpr int segment_free_at = 8;
constexpr int segment_250 = 2;
constexpr int segment_200 = 7;
const std::vector<float> first_puzzle_and_no_shuffle = {0, 0, 0, 0};

class Game : public ::testing::Test {
protected:
    void SetUp() override {
        data_dir_ = fs::temp_directory_path() /
                    ("quibblo-game-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data_dir_);
        fs::create_directories(data_dir_);
        options.data_dirs = {data_dir_.string()};
    }
    void TearDown() override { fs::remove_all(data_dir_); }

    void write_data(const std::string& name, const std::string& contents) {
        std::ofstream(data_dir_ / name, std::ios::binary) << contents;
    }
    void library(const std::string& count_line, std::initializer_list<std::string> lines) {
        std::string contents = count_line + "\r\n";
        for (const std::string& line : lines) {
            contents += line + "\r\n";
        }
        write_data("PUZZLES.TXT", contents);
    }
    void tape(std::initializer_list<std::vector<float>> parts) {
        for (const auto& part : parts) {
            options.random.insert(options.random.end(), part.begin(), part.end());
        }
    }
    console::testing::RunResult run() {
        return console::testing::run_headless(info, run_game, options);
    }

    static void run_game(console::Console& console) { quibblo::run(console); }

    console::testing::RunOptions options;
    fs::path data_dir_;
};

TEST_F(Game, OnePlayerPlaysFromTheTitleToTheMenuProgram) {
    library(" 1", {toys_puzzle, "PHRASE"});
    tape({first_puzzle_and_no_shuffle, {0.0f}});  // a spin of 100 steps: 600
    options.keys = std::string("{SNAP title}") + "x{SNAP welcome}y1ALICE{ENTER}" +
                   "{SNAP board}ST{ENTER}{SNAP called}G" + toys_guess + "{ENTER}{SNAP solved}" +
                   "N{SNAP farewell}x";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});
    EXPECT_EQ(result.mode, console::ScreenMode::text40);
    EXPECT_EQ(result.text_dump.find_first_not_of('\n'), std::string::npos);

    const std::string title = snapshot(result, "title");
    EXPECT_EQ(text_row(title, 6), "             VERSION 1.3");
    EXPECT_EQ(text_row(title, 8), "           Press any key...");
    const std::string welcome = snapshot(result, "welcome");
    EXPECT_EQ(text_row(welcome, 14), "    Welcome to LEXORAMA!!!");
    EXPECT_EQ(text_row(welcome, 15), " There are 1 puzzles in my library.");
    EXPECT_EQ(text_row(welcome, 16), " To add puzzles run PUZLMAKR from the");
    EXPECT_EQ(text_row(welcome, 17), "      system prompt. Thanks....");
    EXPECT_EQ(text_row(welcome, 16 + 8), "           Press any key...");

    const std::string board = snapshot(result, "board");
    EXPECT_EQ(text_row(board, 1).substr(0, 22).substr(16), "PHRASE");
    EXPECT_EQ(text_row(board, 16), "      ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(text_row(board, 17), "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
    EXPECT_EQ(text_row(board, 18), "(A)djust or (Q)uit");

    // Four T tiles at 600 each.
    const std::string called = snapshot(result, "called");
    EXPECT_EQ(text_row(called, 16), "      ABCDEFGHIJKLMNOPQRS UVWXYZ");
    EXPECT_NE(text_row(called, 21).find("ALICE"), std::string::npos);
    EXPECT_EQ(text_row(called, 23), "   2,400");
    EXPECT_EQ(text_row(called, 24), "       0");

    const std::string solved = snapshot(result, "solved");
    EXPECT_EQ(text_row(solved, 21), " Congratulations ALICE, YOU'RE RIGHT!");
    EXPECT_EQ(text_row(solved, 19), "          Another Round? Y/N");

    const std::string farewell = snapshot(result, "farewell");
    EXPECT_EQ(text_row(farewell, 14), "");
    EXPECT_EQ(text_row(farewell, 15), "Press Any Key to Return to PELLANORVIXAM");
    EXPECT_EQ(text_row(farewell, 23), "       0");
    EXPECT_EQ(text_row(farewell, 24), "   2,400");

    const std::vector<std::string> tones = result.events("tone");
    // The title sweep: one rising tone for each of the 100 picture lines.
    ASSERT_GE(tones.size(), 200u);
    EXPECT_EQ(tones[0], "tone 37 1");
    EXPECT_EQ(tones[1], "tone 37 0");
    EXPECT_EQ(tones[2], "tone 137 1");
    EXPECT_EQ(tones[199], "tone 37 0");
    EXPECT_EQ(tones[198], "tone 9937 1");
    // The spin passes 7 dividers and never turns; the four wipes click 11
    // times each (and the sweep's first line sounds like a click too).
    EXPECT_EQ(count_of(tones, "tone 37 5"), 7u);
    EXPECT_EQ(count_of(tones, "tone 137 0"), 7u);
    EXPECT_EQ(count_of(tones, "tone 1000 1"), 0u);
    EXPECT_EQ(count_of(tones, "tone 37 1"), 1u + 4 * 11);
    // A ding for each tile and one for the solve.
    EXPECT_EQ(result.events("play"), std::vector<std::string>(5, "play MB L4 O3 A#"));
    EXPECT_TRUE(result.events("bell").empty());
}

TEST_F(Game, TwoPlayersWithAWrongGuessABankruptcyAndAFreeSpin) {
    library(" 1", {toys_puzzle, "PHRASE"});
    Pointer pointer;
    const float to_600 = spin_to(pointer, segment_600);
    const float to_free = spin_to(pointer, segment_free_at);
    const float to_bankrupt = spin_to(pointer, segment_bankrupt_at);
    const float to_400 = spin_to(pointer, segment_400);
    tape({first_puzzle_and_no_shuffle, {to_600, to_free, to_bankrupt, to_400}});
    options.keys = std::string(past_title) + "2ALICE{ENTER}BOB{ENTER}" +
                   "ST{ENTER}" +             // ALICE: 4 x 600
                   "GHE WHO{ENTER}" +        // wrong: BOB's turn
                   "S{SNAP free}" +          // BOB wins a free spin
                   "S{SNAP bankrupt}Y" +     // and uses it after going bankrupt
                   "SH{ENTER}{SNAP four}" +  // 4 x 400
                   "G" + toys_guess + "{ENTER}N{SNAP farewell}x";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});

    const std::string free = snapshot(result, "free");
    EXPECT_NE(text_row(free, 21).find("ALICE"), std::string::npos);
    EXPECT_EQ(text_row(free, 23), "   2,400         0");

    const std::string bankrupt = snapshot(result, "bankrupt");
    EXPECT_EQ(text_row(bankrupt, 18), "         Bankrupt!!!");
    EXPECT_EQ(text_row(bankrupt, 19), "         Use Your Free Spin? Y/N");

    EXPECT_EQ(text_row(snapshot(result, "four"), 23), "   2,400     1,600");
    const std::string farewell = snapshot(result, "farewell");
    EXPECT_NE(text_row(farewell, 21).find("BOB"), std::string::npos);
    EXPECT_EQ(text_row(farewell, 23), "   2,400         0");
    EXPECT_EQ(text_row(farewell, 24), "       0     1,600");

    const std::vector<std::string> tones = result.events("tone");
    // The bankrupt tune falls from 1000 to 540 Hz in 93 tones of f / 1000 ticks.
    const auto tune = std::find(tones.begin(), tones.end(), "tone 995 0.995");
    ASSERT_NE(tune, tones.end());
    ASSERT_GE(tones.end() - tune, 92);
    EXPECT_EQ(*(tune - 1), "tone 1000 1");
    EXPECT_EQ(*(tune + 91), "tone 540 0.54");
    // One buzz (the wrong guess): 101 start-and-stop pairs up to 1100 Hz.
    EXPECT_EQ(count_of(tones, "tone 1100 0"), 1u);
    EXPECT_EQ(count_of(tones, "tone 1050 1"), 1u);
    // Three spins turn once each at an end: a 1000 Hz click cut short (a
    // buzz goes on at 1001 Hz instead).
    std::size_t bounces = 0;
    for (std::size_t i = 0; i + 2 < tones.size(); ++i) {
        bounces += tones[i] == "tone 1000 1" && tones[i + 1] == "tone 1000 0" &&
                   tones[i + 2] != "tone 1001 1";
    }
    EXPECT_EQ(bounces, 3u);
    // Eight tiles, the free spin and the solve ding.
    EXPECT_EQ(result.events("play").size(), 10u);
}

TEST_F(Game, AFreeSpinShowsAsATokenOnTheScoreboard) {
    library(" 1", {toys_puzzle, "PHRASE"});
    Pointer pointer;
    tape({first_puzzle_and_no_shuffle, {spin_to(pointer, segment_free_at)}});
    options.keys = std::string(past_title) + "2ALICE{ENTER}BOB{ENTER}S";
    const auto result = run();
    ASSERT_EQ(result.status, 3);  // waiting at ALICE's menu again
    auto at = [&](int x, int y) { return result.screen.pixels[y * result.screen.width + x]; };
    EXPECT_EQ(at(5, 197), 0xAAAAAAu);   // centre in colour 3
    EXPECT_EQ(at(7, 197), 0x00AAAAu);   // ring of radius 2 in colour 1
    EXPECT_EQ(at(10, 197), 0x000000u);  // one token only
    EXPECT_EQ(at(85, 197), 0x000000u);  // none for BOB
    // The current-player box stays with ALICE.
    EXPECT_EQ(at(5, 163), 0xAA00AAu);
    EXPECT_EQ(at(85, 163), 0x000000u);
}

TEST_F(Game, VowelsCostTheirPriceAndAnEmptiedLibraryStartsAfresh) {
    library(" 1", {"BEE*BOX", "THING"});
    Pointer pointer;
    const float to_600 = spin_to(pointer, segment_600);
    const float again_600 = spin_to(pointer, segment_600);
    tape({first_puzzle_and_no_shuffle, {to_600, again_600}, first_puzzle_and_no_shuffle});
    options.keys = std::string(past_title) + "1ALICE{ENTER}" + "SB{ENTER}" +  // two B: 1,200
                   "BE{ENTER}{SNAP e}" +                                      // two E: 950
                   "BA{ENTER}{SNAP a}" +                                      // no A: 700, buzz
                   "SX{ENTER}{SNAP vowels}" +  // one X: 1,300, only the O is hidden
                   "SGbee box{ENTER}Y{SNAP again}QYx";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    EXPECT_EQ(text_row(snapshot(result, "e"), 23), "     950");
    EXPECT_EQ(text_row(snapshot(result, "a"), 23), "     700");
    EXPECT_EQ(text_row(snapshot(result, "a"), 16), "        CD FGHIJKLMNOPQRSTUVWXYZ");
    const std::string vowels = snapshot(result, "vowels");
    EXPECT_EQ(text_row(vowels, 17), "ONLY VOWELS! (P)ass, (G)uess or (Q)uit");
    EXPECT_EQ(text_row(vowels, 23), "   1,300");
    const std::string again = snapshot(result, "again");
    EXPECT_EQ(text_row(again, 1).substr(16, 5), "THING");
    EXPECT_EQ(text_row(again, 16), "      ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(text_row(again, 24), "   1,300");

    // The vowel alarm: ten times 1000 Hz then 500 Hz; "S" is not on its menu.
    const std::vector<std::string> tones = result.events("tone");
    const auto alarm = std::find(tones.begin(), tones.end(), "tone 500 1");
    ASSERT_NE(alarm, tones.end());
    ASSERT_GE(tones.end() - alarm, 19);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(*(alarm + 2 * i - 1), "tone 1000 1");
        EXPECT_EQ(*(alarm + 2 * i), "tone 500 1");
    }
    EXPECT_EQ(result.events("bell").size(), 1u);
    EXPECT_EQ(count_of(tones, "tone 1100 0"), 1u);  // the buzz for the A
}

// A vowel is sold from a round score of 250 on.
TEST_F(Game, BuyingAVowelTakesARoundScoreOf250) {
    library(" 1", {"CAT*DOG", "THING"});
    const struct {
        int segment;
        const char* score_row;
        bool sold;
    } cases[] = {{segment_200, "     200", false}, {segment_250, "     250", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score_row);
        Pointer pointer;
        options.random.clear();
        tape({first_puzzle_and_no_shuffle, {spin_to(pointer, c.segment)}});
        options.keys = std::string(past_title) + "1ALICE{ENTER}SC{ENTER}B{SNAP after}";
        const auto result = run();
        ASSERT_EQ(result.status, 3) << result.trace;
        const std::string after = snapshot(result, "after");
        EXPECT_EQ(text_row(after, 23), c.score_row);
        EXPECT_EQ(text_row(after, 17), c.sold ? "" : "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
        EXPECT_EQ(text_row(after, 19).find("Which Vowel?") != std::string::npos, c.sold);
        EXPECT_EQ(count_of(result.events("tone"), "tone 1100 0"), c.sold ? 0u : 1u);
    }
}

TEST_F(Game, TheQuitQuestionCanBeTakenBack) {
    library(" 1", {toys_puzzle, "PHRASE"});
    tape({first_puzzle_and_no_shuffle});
    options.keys = std::string(past_title) + "1ALICE{ENTER}Q{SNAP quit}xN{SNAP back}qyx";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    EXPECT_EQ(text_row(snapshot(result, "quit"), 19), "         QUIT? Y/N");
    const std::string back = snapshot(result, "back");
    EXPECT_EQ(text_row(back, 19), "");
    EXPECT_EQ(text_row(back, 17), "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
    EXPECT_TRUE(result.events("bell").empty());
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});
}

TEST_F(Game, RefusedKeysBeepAndAnEarlyVowelBuzzes) {
    library(" 1", {toys_puzzle, "PHRASE"});
    tape({first_puzzle_and_no_shuffle});
    options.keys = std::string(past_title) +
                   "05{F1}{SNAP count}2{SNAP name}{ENTER}AMANDALINA{ENTER}" +
                   "BOB{ENTER}bZ{SNAP menu}QYx";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    // The refused digits are never echoed.
    EXPECT_EQ(text_row(snapshot(result, "count"), 16), "         How many Players? 1-4");
    // The name is asked with "? " written over the ":" at column 17.
    EXPECT_EQ(text_row(snapshot(result, "name"), 16), "         Name 1 ?");
    const std::string menu = snapshot(result, "menu");
    EXPECT_EQ(text_row(menu, 17), "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
    EXPECT_NE(text_row(menu, 21).find("AMANDAL"), std::string::npos);
    EXPECT_EQ(text_row(menu, 21).find("AMANDALI"), std::string::npos);
    EXPECT_NE(text_row(menu, 21).find("BOB"), std::string::npos);
    // 0, 5, F1, the empty name and Z beep; "b" with nothing won buzzes.
    EXPECT_EQ(result.events("bell").size(), 5u);
    EXPECT_EQ(count_of(result.events("tone"), "tone 1100 0"), 1u);
}

TEST_F(Game, SoundOffAndFastSpinMakeASpinWithoutPauses) {
    library(" 1", {toys_puzzle, "PHRASE"});
    tape({first_puzzle_and_no_shuffle, {0.999f}});
    options.keys =
        std::string(past_title) + "1ALICE{ENTER}" + "A{SNAP sound}xNYNYYYN" + "S{SNAP spun}";
    const auto result = run();
    ASSERT_EQ(result.status, 3);
    EXPECT_EQ(text_row(snapshot(result, "sound"), 19), "         Sound? Y/N");
    // 999 steps with three turns at the ends land on Bankrupt; the silent tune
    // leaves the message no time, and the menu is back at once.
    EXPECT_EQ(text_row(snapshot(result, "spun"), 17), "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
    // Nothing sounds after "A", and the spin takes no time.
    const std::string after_adjust = result.trace.substr(result.trace.find(" key 65 30"));
    EXPECT_EQ(after_adjust.find(" tone "), std::string::npos);
    EXPECT_EQ(after_adjust.find(" bell"), std::string::npos);
    std::istringstream lines(result.trace);
    std::string line;
    std::string spin_key_time;
    std::string end_time;
    while (std::getline(lines, line)) {
        if (line.find(" key 83 31") != std::string::npos) {
            spin_key_time = line.substr(0, line.find(' '));
        }
        end_time = line.substr(0, line.find(' '));
    }
    EXPECT_EQ(spin_key_time, end_time);
    // Three steps of the colour cycle: background 2 (green), palette 0.
    auto at = [&](int x, int y) { return result.screen.pixels[y * result.screen.width + x]; };
    EXPECT_EQ(at(319, 140), 0x00AA00u);
    EXPECT_EQ(at(3, 20), 0xAA5500u);  // the wheel's frame in colour 3, brown
}

TEST_F(Game, ALibraryWithoutAPlayablePuzzleSaysSoAndLeaves) {
    library(" 2", {"A PHRASE MUCH TOO LONG FOR THE BOARD", "PHRASE", "FINE", ""});
    options.keys = std::string(past_title) + "1ALICE{ENTER}{SNAP none}x{SNAP farewell}x";
    const auto result = run();
    ASSERT_EQ(result.status, 0) << result.trace;
    const std::string none = snapshot(result, "none");
    EXPECT_EQ(text_row(none, 10), "   There is no puzzle I can play in");
    EXPECT_EQ(text_row(snapshot(result, "farewell"), 15),
              "Press Any Key to Return to PELLANORVIXAM");
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});
}

TEST_F(Game, ATitlePictureLargerThanItsStoreIsAFatalErrorReport) {
    library(" 1", {toys_puzzle, "PHRASE"});
    // A header that claims 321 x 100 pixels in data for 320 x 100.
    std::string image = std::string("\xFD\0\0\0\0", 5) + "\x44\x1F" + "\x82\x02\x64" +
                        std::string(1, '\0') + std::string(8000, '\x55');
    write_data("PVXTITLE.BIN", image);
    const auto result = run();
    EXPECT_EQ(result.status, 2);
    const std::vector<std::string> errors = result.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PVXTITLE.BIN"), std::string::npos) << errors[0];
}

TEST_F(Game, TheWelcomeScreenCountsTheShippedLibrary) {
    options.data_dirs.clear();
    options.keys = std::string("x{SNAP welcome}");
    const auto result = run();
    ASSERT_EQ(result.status, 3);
    std::ifstream shipped(std::string(QUIBBLO_DATA_DIR) + "/PUZZLES.TXT", std::ios::binary);
    std::string first_line;
    std::getline(shipped, first_line);
    first_line.pop_back();  // the CR
    EXPECT_EQ(text_row(snapshot(result, "welcome"), 15),
              " There are" + first_line + " puzzles in my library.");
}

struct AdapterCase {
    console::Adapter adapter;
    const char* keys;
    int status;
    std::vector<std::string> text;  // rows from row 1, or row 15 on
};

TEST_F(Game, OnlyAColourAdapterPlaysAtOnce) {
    const AdapterCase cases[] = {
        {console::Adapter::mono,
         "",
         0,
         {"I have dectected a Monochorme Display Adapter or",
          "a Hercules Graphics Adapter. LEXORAMA",
          "needs a Color Graphics Adapter! Program aborted..."}},
        {console::Adapter::other,
         "{SNAP asked}xN",
         0,
         {"Sorry, you can't play without the right equipment..."}},
        {console::Adapter::other, "{SNAP asked}y", 3, {}},
        {console::Adapter::cga, "", 3, {}},
    };
    for (const AdapterCase& c : cases) {
        library(" 1", {toys_puzzle, "PHRASE"});
        options.adapter = c.adapter;
        options.keys = c.keys;
        const auto result = run();
        EXPECT_EQ(result.status, c.status) << c.keys;
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            EXPECT_EQ(text_row(result.text_dump, static_cast<int>(i) + 1), c.text[i]);
        }
        const bool plays = c.status == 3;
        EXPECT_EQ(result.events("mode"),
                  plays ? std::vector<std::string>{"mode cga320"} : std::vector<std::string>{});
        EXPECT_TRUE(result.events("start").empty());
        if (c.adapter == console::Adapter::other) {
            const std::string asked = snapshot(result, "asked");
            EXPECT_EQ(text_row(asked, 15), "    You must have a COLOR graphics adapter to play!");
            EXPECT_EQ(text_row(asked, 16), "    Do You? Y/N");
        }
    }
    // The refusal of another adapter beeps at keys other than Y and N.
    options.adapter = console::Adapter::other;
    options.keys = "zN";
    EXPECT_EQ(run().events("bell").size(), 1u);
}

}  // namespace
}  // namespace quibblo
