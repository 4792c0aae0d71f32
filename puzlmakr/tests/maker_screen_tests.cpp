// The maker's screens in the headless host, driven by key scripts, and the
// game playing what was made.
#include "board.h"
#include "puzlmakr.h"
#include "quibblo.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace puzlmakr {
namespace {

namespace fs = std::filesystem;

constexpr console::ProgramInfo maker_info{"puzlmakr", "PUZLMAKR", "maker tests"};
constexpr console::ProgramInfo game_info{"quibblo", "LEXORAMA", "maker tests"};

using console::testing::read_file;
using console::testing::text_row;

// For texts whose column does not matter. Where the place counts, the tests compare a whole row or
// its beginning instead.
bool shows(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

// What is left of a run once its folder is gone. The texts of snaps are found under the name given
// in the key script; a file that the program itself left behind is under "left " and its file
// name.
struct Outcome {
    int status = -1;
    std::string trace;
    std::string screen;                        // the text at the end
    std::map<std::string, std::string> snaps;  // the text of each {SNAP}
    console::Frame frame;
};

// Two folders are in play. The data folder lasts as long as the test, so a library saved by one
// run is there for the next, even for another program. The folder a run works in is removed after
// each run, and what a test wants from it has to be taken into the Outcome first.
class MakerScreens : public ::testing::Test {
protected:
    void library(const std::string& contents) {
        std::ofstream(data_dir_ / "PUZZLES.TXT", std::ios::binary) << contents;
    }
    std::string library() const { return read_file(data_dir_ / "PUZZLES.TXT"); }

    // Runs the program with the keys, the test's data folder and the
    // options, and removes the run's own folder after reading it.
    Outcome run(console::ProgramRun program, const console::ProgramInfo& info,
                const std::string& keys, console::testing::RunOptions options = {},
                bool with_data = true, const std::string& left_file = {}) {
        options.keys = keys;
        // Without the data folder the program has to find its library by itself: the installed
        // one, or the file named among the arguments.
        if (with_data) {
            options.data_dirs = {data_dir_.string()};
        }
        const console::testing::RunResult result =
            console::testing::run_headless(info, program, options);
        // The members are set in the order in which Outcome declares them, with snaps left empty
        // for the loop below.
        Outcome outcome{result.status, result.trace, result.text_dump, {}, result.screen};
        for (const auto& entry : fs::directory_iterator(result.dir)) {
            // {SNAP list} leaves list.txt, which becomes the entry "list". The extension is
            // compared with its case, so a library such as COPY.TXT is not picked up here and has
            // to be asked for through left_file.
            if (entry.path().extension() == ".txt") {
                outcome.snaps[entry.path().stem().string()] = read_file(entry.path());
            }
        }
        // This has to come before the folder is removed. For a file that was never written the
        // entry is an empty text, on which the cases that save no copy rely.
        if (!left_file.empty()) {
            outcome.snaps["left " + left_file] = read_file(result.dir / left_file);
        }
        fs::remove_all(result.dir);
        return outcome;
    }
    Outcome maker(const std::string& keys, bool with_data = true, const std::string& left_file = {},
                  console::testing::RunOptions options = {}) {
        // The full name puzlmakr::run is needed, as a plain run would here mean the member
        // function of the fixture.
        return run([](console::Console& c) { puzlmakr::run(c); }, maker_info, keys,
                   std::move(options), with_data, left_file);
    }

    // The reference below points into this folder, so the order of the two must stay.
    const console::testing::TemporaryFolder data_folder_{"puzlmakr-screens"};
    const fs::path& data_dir_ = data_folder_.path();
};

// The count is the one digit at index 1; tests that expect a third puzzle put a 3 in its place and
// keep the rest.
const std::string two_puzzles = " 2\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n";

TEST_F(MakerScreens, APuzzleAddedAndSavedIsPlayedByLexorama) {
    library(two_puzzles);
    // The first ENTER ends the phrase, the second ends the category and brings up the preview, and
    // the third keeps the puzzle. Until S is pressed the change is in memory only.
    const Outcome made = maker(
        "{SNAP list}A{SNAP form}the secret garden{ENTER}TITLE{ENTER}"
        "{SNAP preview}{ENTER}S{SNAP saved}{ESC}");
    ASSERT_EQ(made.status, 0) << made.trace;
    EXPECT_TRUE(made.trace.find(" start ") == std::string::npos) << "leaving starts nothing";
    // The phrase was typed in small letters on one line. It is saved in capitals and broken after
    // THE SECRET, 10 characters, since GARDEN would bring the line to 17, past the 14 that fit.
    EXPECT_EQ(library(),
              " 3\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n"
              "THE SECRET*GARDEN\r\nTITLE\r\n");

    const std::string& list = made.snaps.at("list");
    EXPECT_TRUE(shows(text_row(list, 5), "2 puzzles   ! 0 never played")) << text_row(list, 5);
    EXPECT_TRUE(text_row(list, 8).starts_with(" \u2551      1 LITTLE WOMEN                   "))
        << text_row(list, 8);
    EXPECT_TRUE(shows(text_row(list, 24), "ENTER edit   A add   D delete   M move"));
    EXPECT_TRUE(shows(text_row(list, 25), "S save   ESC leave"));

    // The board as LEXORAMA lays it out: tiles five columns apart from
    // column 8, the category about the game's middle.
    const std::string& preview = made.snaps.at("preview");
    EXPECT_TRUE(shows(text_row(preview, 7), "On the board: THE SECRET*GARDEN"));
    // The whole row is compared, both borders included, so a category shifted by a single column
    // fails.
    EXPECT_EQ(text_row(preview, 14),
              " \u2551                                 TITLE"
              "                                      \u2551");
    // Four blanks lie between letters next to each other. The space between THE and SECRET takes a
    // tile's place of its own, so nine blanks lie between E and S.
    EXPECT_TRUE(text_row(preview, 16)
                    .starts_with(" \u2551      T    H    E         S    E    C    R    E    T"))
        << text_row(preview, 16);
    EXPECT_TRUE(text_row(preview, 18).starts_with(" \u2551      G    A    R    D    E    N"))
        << text_row(preview, 18);
    // The hint may stand on either of the two bottom rows, so both are searched.
    EXPECT_TRUE(shows(text_row(preview, 25) + text_row(preview, 24), "ENTER keeps the puzzle"));
    EXPECT_TRUE(shows(made.snaps.at("saved"), "Saved 3 puzzles to "));

    console::testing::RunOptions game;
    // The first number picks the puzzle: 0.9 falls in the last third of three puzzles, which is
    // the one just added. Without fixed numbers the game could choose one of the old two.
    game.random = {0.9f, 0, 0, 0};  // puzzle 3 of 3, and the wheel as it is
    const Outcome played =
        run([](console::Console& c) { quibblo::run(c); }, game_info, "xy1ALICE{ENTER}{QUIT}", game);
    // The script quits in the middle of a game, which ends the run with 3. A 0 would mean that the
    // game had ended by itself before the board was looked at.
    ASSERT_EQ(played.status, 3) << played.trace;
    EXPECT_EQ(text_row(played.screen, 1).substr(16, 5), "TITLE");
    const auto pixel = [&](int x, int y) {
        // The pixels lie row by row, so a point is y whole rows and x more along; in a frame 640
        // wide, (5, 2) would be number 1285.
        return played.frame.pixels[static_cast<std::size_t>(y * played.frame.width + x)];
    };
    const std::uint32_t background = pixel(0, 50);
    // The spots come from the game's own layout code, so the test holds no coordinates of tiles.
    // The walk includes the space in THE SECRET, and there the background has to show.
    for (const quibblo::TileSpot& spot : quibblo::phrase_walk("THE SECRET*GARDEN")) {
        const quibblo::PixelPoint corner = quibblo::tile_corner(spot);
        EXPECT_EQ(pixel(corner.x, corner.y) != background, spot.character != ' ')
            << spot.line << " " << spot.column;
    }
    // The loop looks only at spots that belong to the phrase and would miss a tile too many. This
    // looks at a place beyond the six letters of GARDEN.
    EXPECT_EQ(pixel(quibblo::tile_corner({7, 1, 'X'}).x, 80), background) << "line 2 has 6";
}

TEST_F(MakerScreens, TheListMarksWhatLexoramaWouldNeverPlayOrLoad) {
    std::string contents =
        " 402\nA PHRASE FAR TOO LONG\nTHING\nLITTLE WOMEN\nTITLE\n"
        "little*women\nBOOK\n";
    // Three puzzles above and 399 here make 402, two more than LEXORAMA loads.
    for (int k = 4; k <= 402; ++k) {
        contents += "PUZZLE " + std::to_string(k) + "\nTHING\n";
    }
    library(contents);
    // T opens the view of repeated phrases. The first ESC goes back from it to the list and the
    // second leaves, with no question about saving as nothing was changed.
    const Outcome shown = maker(
        "{SNAP first}{DOWN}{DOWN}{SNAP third}{END}{SNAP last}T{SNAP twice}"
        "{ESC}{ESC}");
    ASSERT_EQ(shown.status, 0);
    EXPECT_EQ(library(), contents);
    const std::string& first = shown.snaps.at("first");
    // Puzzles 1 and 3 are the two never played; 401 and 402 are counted apart as not loaded.
    // Puzzles 2 and 3 count as twice although one has capitals and a space and the other small
    // letters and a star.
    EXPECT_TRUE(shows(text_row(first, 5),
                      "402 puzzles   ! 2 never played   \u2591 2 not loaded, past 400   = 2 twice"))
        << text_row(first, 5);
    EXPECT_TRUE(text_row(first, 8).starts_with(" \u2551 !    1 A PHRASE FAR TOO LON"))
        << text_row(first, 8);
    EXPECT_TRUE(text_row(first, 9).starts_with(" \u2551 =    2 LITTLE WOMEN          "))
        << text_row(first, 9);
    EXPECT_TRUE(shows(text_row(first, 22), "1: the phrase has 21 characters; at most 14 fit"));
    // Row 22 explains the marked puzzle and gives each of its reasons, so it has to change as the
    // mark moves.
    EXPECT_TRUE(shows(text_row(shown.snaps.at("third"), 22),
                      "3: small letters can never be called; the same phrase as puzzle 2"));
    const std::string& last = shown.snaps.at("last");
    EXPECT_TRUE(text_row(last, 19).starts_with(" \u2551 \u2591  401 PUZZLE 401"))
        << text_row(last, 19);
    EXPECT_TRUE(text_row(last, 20).starts_with(" \u2551 \u2591  402 PUZZLE 402"))
        << text_row(last, 20);
    EXPECT_TRUE(shows(text_row(last, 22), "402: beyond 400: LEXORAMA does not load it"));
    // The list shows 13 puzzles, in rows 8 to 20. At the end these are 390 to 402, which puts 401
    // and 402 in rows 19 and 20.
    EXPECT_TRUE(shows(text_row(last, 21), "390-402 of 402"));
    const std::string& twice = shown.snaps.at("twice");
    EXPECT_TRUE(shows(text_row(twice, 7), "Phrases there twice"));
    EXPECT_TRUE(shows(text_row(twice, 8), "2 LITTLE WOMEN"));
    EXPECT_TRUE(shows(text_row(twice, 9), "3 little*women"));
    // The row below the pair is blank between its borders, so no other puzzle has slipped into
    // this view.
    EXPECT_EQ(text_row(twice, 10), " \u2551" + std::string(76, ' ') + "\u2551");
    EXPECT_TRUE(shows(text_row(twice, 24), "ESC all puzzles"));
}

TEST_F(MakerScreens, EditMoveDeleteAndFindKeepUntouchedEntriesAsTheyWere) {
    const std::string contents =
        "3\nLITTLE WOMEN\nTITLE\nBUS STATION\nPLACE\nTHE TAJ MAHAL\nLANDMARK\n";
    library(contents);
    // Find the landmark, move it to the top, change the bus station's
    // category, delete the first puzzle after all and add one.
    const Outcome changed = maker(
        "Fmahal{ENTER}{SNAP found}M{UP}{UP}{ENTER}{SNAP moved}"
        "{DOWN}{DOWN}{ENTER}{ENTER}{ESC}TRANSPORT{ENTER}{ENTER}"
        "{HOME}DN{SNAP kept}DY{SNAP deleted}S{ESC}");
    ASSERT_EQ(changed.status, 0) << changed.trace;
    // The search was typed in small letters and the phrase is in capitals, so case does not count.
    EXPECT_TRUE(shows(text_row(changed.snaps.at("found"), 22), "Found \"mahal\" in puzzle 3."));
    EXPECT_TRUE(shows(text_row(changed.snaps.at("moved"), 8), "1 THE TAJ MAHAL"));
    EXPECT_TRUE(shows(text_row(changed.snaps.at("kept"), 8), "1 THE TAJ MAHAL"));
    EXPECT_TRUE(shows(text_row(changed.snaps.at("deleted"), 8), "1 LITTLE WOMEN"));
    // The count line had no space before its 3 and gets none before the 2.
    EXPECT_EQ(library(), "2\nLITTLE WOMEN\nTITLE\nBUS STATION\nTRANSPORT\n");
}

TEST_F(MakerScreens, RefusedPhrasesSayWhyOnTheForm) {
    library(two_puzzles);
    // The first A opens the form and the small a already belongs to the phrase. After a refusal
    // the text stays in the field: one ESC clears it for the next try, another leaves the form and
    // the last one leaves the program.
    const Outcome refused = maker(
        "Aa supercalifragilistic day{ENTER}{SNAP word}{ESC}"
        "one*two*three*four{ENTER}{SNAP lines}{ESC}{ESC}{ESC}");
    ASSERT_EQ(refused.status, 0);
    // A word of 20 letters cannot be broken, so no layout helps. In the other phrase each line is
    // short, but the typed stars are kept as line breaks and make four.
    EXPECT_TRUE(shows(text_row(refused.snaps.at("word"), 22),
                      "Not a puzzle: SUPERCALIFRAGILISTIC has 20 characters; a line holds 14."));
    EXPECT_TRUE(shows(text_row(refused.snaps.at("lines"), 22),
                      "Not a puzzle: the phrase has 4 lines; at most 3 fit."));
    EXPECT_EQ(library(), two_puzzles);
}

TEST_F(MakerScreens, AnUnsavedChangeIsAskedAboutBeforeLeaving) {
    library(two_puzzles);
    // The first ESC asks, the second takes the question back and the third asks again. The mark
    // for unsaved changes must have outlived the cancelled question; N then leaves and the file
    // keeps its bytes.
    const Outcome left =
        maker("Atalent show{ENTER}EVENT{ENTER}{ENTER}{ESC}{SNAP asked}{ESC}{ESC}{SNAP again}N");
    ASSERT_EQ(left.status, 0);
    EXPECT_TRUE(
        shows(text_row(left.snaps.at("asked"), 22), "Save the changes before leaving? Y/N"));
    EXPECT_TRUE(shows(text_row(left.snaps.at("asked"), 24),
                      "Y saves and leaves   N leaves without saving   ESC stays"));
    EXPECT_TRUE(shows(text_row(left.snaps.at("again"), 3), "unsaved changes"));
    EXPECT_EQ(library(), two_puzzles);

    const Outcome saved = maker("Atalent show{ENTER}EVENT{ENTER}{ENTER}{ESC}Y");
    ASSERT_EQ(saved.status, 0);
    EXPECT_EQ(library(),
              two_puzzles.substr(0, 1) + "3" + two_puzzles.substr(2) + "TALENT SHOW\r\nEVENT\r\n");
}

TEST_F(MakerScreens, TheInstalledLibraryIsSavedAsACopyInTheCurrentDirectory) {
    // No data folder is given, so the installed library opens. The copy lands in the folder of the
    // run, which is why it is asked for by name before that folder is removed.
    const Outcome saved =
        maker("{SNAP opened}Afloppy disk drive{ENTER}THING{ENTER}{ENTER}S{SNAP saved}{ESC}", false,
              "PUZZLES.TXT");
    ASSERT_EQ(saved.status, 0);
    const std::string& opened = saved.snaps.at("opened");
    EXPECT_TRUE(shows(text_row(opened, 4), "(installed: saving writes a copy here)"));
    EXPECT_TRUE(shows(text_row(opened, 22), "This is the installed library: saving writes a copy"));
    EXPECT_TRUE(shows(text_row(saved.snaps.at("saved"), 22),
                      "Saved a copy here: PUZZLES.TXT. The installed library stays as it was."));
    const std::string& copy = saved.snaps.at("left PUZZLES.TXT");
    // One more than the 319 puzzles of the installed library; this number has to change along with
    // that file.
    EXPECT_EQ(copy.substr(0, 6), " 320\r\n");
    EXPECT_TRUE(copy.ends_with("\r\nFLOPPY DISK*DRIVE\r\nTHING\r\n"));
}

// A name on the command line is the file at that path when there is one,
// whatever its case; a library that is not there yet says so.
TEST_F(MakerScreens, ANamedFileIsTakenAsItsPathAndANewOneSaysSo) {
    fs::create_directories(data_dir_ / "Mixed Case");
    // Capitals, small letters and a space in the path show that it is used as typed and not turned
    // into capitals first.
    std::ofstream(data_dir_ / "Mixed Case" / "Mine.txt", std::ios::binary) << two_puzzles;
    console::testing::RunOptions named;
    named.arguments = {(data_dir_ / "Mixed Case" / "Mine.txt").string()};
    const Outcome opened = maker("{SNAP opened}{ESC}", false, {}, named);
    ASSERT_EQ(opened.status, 0);
    EXPECT_TRUE(shows(text_row(opened.snaps.at("opened"), 5), "2 puzzles"));
    EXPECT_TRUE(shows(opened.snaps.at("opened"), "LITTLE WOMEN"));

    console::testing::RunOptions absent;
    absent.arguments = {"NotYet.txt"};
    // A missing file is no error here: the screens open on an empty library, and ESC leaves
    // without a question since nothing was added.
    const Outcome fresh = maker("{SNAP opened}{ESC}", false, {}, absent);
    ASSERT_EQ(fresh.status, 0);
    EXPECT_TRUE(shows(text_row(fresh.snaps.at("opened"), 4), "(new library: saving makes it)"));
    EXPECT_TRUE(shows(text_row(fresh.snaps.at("opened"), 22),
                      "New library: there is no NotYet.txt yet; saving makes it."));
}

// The library changes under the maker (a {SNAP lib} writes lib.txt over it
// as another program would): saving asks, and never writes over it.
TEST_F(MakerScreens, ALibraryChangedSinceItWasReadIsNeverSavedOver) {
    console::testing::RunOptions options;
    options.arguments = {"lib.txt"};
    // The library has to be made inside the run's own folder, which does not exist before the run
    // starts; hence this hook and the plain relative name.
    options.prepare = [](console::Pc&) {
        std::ofstream("lib.txt", std::ios::binary) << two_puzzles;
    };
    // The snapshot comes after the new puzzle and before S, so the file changes between the
    // reading and the saving. The question must come from comparing the file at the time of the
    // save.
    const std::string change = "Atalent show{ENTER}EVENT{ENTER}{ENTER}{SNAP lib}S{SNAP asked}";
    struct Case {
        const char* answer;
        std::string notice;  // after the answer
        std::string copy;    // what COPY.TXT holds
    };
    // After ESC the change is still unsaved, so leaving asks and needs the N. After R it is gone,
    // and the file, now a picture of the screen and no library, gives 0 puzzles. After C the
    // changes are saved elsewhere, and leaving asks nothing.
    const Case cases[] = {
        {"{ESC}{SNAP after}{ESC}N", "Not saved.", ""},
        {"R{SNAP after}{ESC}", "Reloaded lib.txt: 0 puzzles.", ""},
        {"CCOPY.TXT{ENTER}{SNAP after}{ESC}", "Saved 3 puzzles to COPY.TXT.",
         two_puzzles.substr(0, 1) + "3" + two_puzzles.substr(2) + "TALENT SHOW\r\nEVENT\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The options are passed by value, so each case starts from the same ones, and the hook
        // writes a fresh lib.txt in the new run's folder.
        const Outcome outcome = maker(change + c.answer, false, "COPY.TXT", options);
        ASSERT_EQ(outcome.status, 0);
        EXPECT_TRUE(shows(text_row(outcome.snaps.at("asked"), 22),
                          "lib.txt was changed by another program since it was read."));
        EXPECT_TRUE(
            shows(text_row(outcome.snaps.at("asked"), 24),
                  "R reload it (your changes are lost)   C save a copy under another name"));
        EXPECT_TRUE(shows(text_row(outcome.snaps.at("after"), 22), c.notice));
        // lib.txt is still the snapshot's text dump, not a library.
        EXPECT_EQ(outcome.snaps.at("lib").find("TALENT SHOW\r\nEVENT\r\n"), std::string::npos);
        // The title of the screen shows that the file still holds the dump, so it was neither
        // emptied nor replaced by the save.
        EXPECT_TRUE(shows(outcome.snaps.at("lib"), "PUZLMAKR"));
        EXPECT_EQ(outcome.snaps.at("left COPY.TXT"), c.copy);
    }
}

}  // namespace
}  // namespace puzlmakr
