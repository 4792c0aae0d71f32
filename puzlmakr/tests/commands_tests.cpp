// The command line, in-process, on libraries in a folder of the test's own.
#include "commands.h"

#include "testing/headless_run.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace puzlmakr {
namespace {

namespace fs = std::filesystem;

// What one command gave back. Both streams are kept as text so that a test can compare whole
// messages, line ends included.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

// Gives each test an empty folder as the current directory, so that plain names such as
// PUZZLES.TXT refer to the test's own files. The current directory and PV_DATA belong to the whole
// process, which is why SetUp sets both before a command runs.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before the directory is changed, or TearDown would have nowhere to return
        // to.
        previous_ = fs::current_path();
        fs::current_path(dir_);
        ::unsetenv("PV_DATA");
    }
    // Googletest calls this before it destroys the fixture, so the process has left the folder by
    // the time folder_ goes.
    void TearDown() override { fs::current_path(previous_); }
    static Outcome run(std::vector<std::string> arguments) {
        std::ostringstream out;
        std::ostringstream errors;
        const int status = run_command(arguments, out, errors);
        return {status, out.str(), errors.str()};
    }
    static void write(const std::string& name, const std::string& contents) {
        // Binary mode keeps \r\n and \n as the test spells them. The unnamed stream closes at the
        // end of the statement, so the bytes are in the file before a command reads it.
        std::ofstream(name, std::ios::binary) << contents;
    }
    static std::string read(const fs::path& path) { return console::testing::read_file(path); }
    // Declared before dir_, which refers to its path: members are set up in the order of their
    // declaration.
    const console::testing::TemporaryFolder folder_{"puzlmakr-commands"};
    const fs::path& dir_ = folder_.path();
    fs::path previous_;
};

// The count is the single digit after one blank. Tests below replace just that digit by joining
// substr(0, 1), a new digit and substr(2).
const std::string two_puzzles = " 2\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n";

TEST_F(Commands, AddBreaksThePhraseAndMakesANewLibrary) {
    // The words are broken at 14 characters. HE WHO DIES has 11 and WITH would make it 16; WITH
    // THE MOST has 13 and TOYS would make it 18; TOYS WINS is what remains.
    const Outcome added = run({"add", "he who dies with the most toys wins", "PHRASE", "MINE.TXT"});
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(added.out, "added 1: HE WHO DIES*WITH THE MOST*TOYS WINS (PHRASE) to MINE.TXT\n");
    EXPECT_EQ(read("MINE.TXT"), " 1\r\nHE WHO DIES*WITH THE MOST*TOYS WINS\r\nPHRASE\r\n");
    EXPECT_EQ(run({"add", "little women", "TITLE", "MINE.TXT"}).status, 0);
    // The second addition rewrites the count line and appends, while the first entry stays as it
    // was.
    EXPECT_EQ(read("MINE.TXT"),
              " 2\r\nHE WHO DIES*WITH THE MOST*TOYS WINS\r\nPHRASE\r\n"
              "LITTLE WOMEN\r\nTITLE\r\n");
}

// Each case runs against the same two puzzles. The limits are tried just past their edge: a word
// of 15 characters for a line of 14, a category of 39 for 38, and puzzle 3 of 2. The phrase
// little*women is refused as a repeat of LITTLE WOMEN, because neither capitals nor line breaks
// make a phrase different.
TEST_F(Commands, RefusalsSayWhyAndWriteNothing) {
    write("PUZZLES.TXT", two_puzzles);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"add", "a fifteenletterss word", "THING"},
         "puzlmakr: \"a fifteenletterss word\": FIFTEENLETTERSS has 15 characters; a line "
         "holds 14\npuzlmakr: nothing added\n"},
        {{"add", "ok", std::string(39, 'C')},
         "puzlmakr: \"ok\": the category has 39 characters; at most 38 fit\npuzlmakr: nothing "
         "added\n"},
        {{"add", "little*women", "BOOK"},
         "puzlmakr: \"little*women\": puzzle 1 has that phrase\npuzlmakr: nothing added\n"},
        {{"add", "only a phrase"},
         "puzlmakr: 'add' takes a phrase, a category and maybe a file\nTry 'puzlmakr --help'.\n"},
        {{"remove", "3"}, "puzlmakr: there is no puzzle 3; the library holds 2\n"},
        {{"remove", "x1"}, "puzlmakr: there is no puzzle x1; the library holds 2\n"},
        {{"remove", "1", "ABSENT.TXT"}, "puzlmakr: there is no library ABSENT.TXT\n"},
        {{"import", "ABSENT.TXT"}, "puzlmakr: cannot read ABSENT.TXT\n"},
        {{"list", "a", "b"}, "puzlmakr: 'list' takes 0 or 1 arguments\nTry 'puzlmakr --help'.\n"},
        {{"sort"}, "puzlmakr: unknown command sort\nTry 'puzlmakr --help'.\n"},
    };
    for (const auto& c : cases) {
        const Outcome refused = run(c.arguments);
        EXPECT_EQ(refused.status, 1) << c.arguments[0];
        EXPECT_EQ(refused.errors, c.message);
        EXPECT_EQ(refused.out, "");
        // Read back after every case, so a refusal that had written something would show at the
        // case that did it. The next line makes sure that naming an absent library does not create
        // it.
        EXPECT_EQ(read("PUZZLES.TXT"), two_puzzles);
        EXPECT_FALSE(fs::exists("ABSENT.TXT"));
    }
}

TEST_F(Commands, RemoveAndListNumberThePuzzlesFromOne) {
    // The third entry has small letters and an empty category line, which the maker would not
    // produce itself but has to list and keep.
    write("PUZZLES.TXT",
          " 3\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\nlittle women\r\n\r\n");
    const Outcome listed = run({"list"});
    EXPECT_EQ(listed.status, 0);
    // A repeated phrase is reported from both sides: 1 names 3 and 3 names 1. A puzzle without
    // remarks has no fourth column.
    EXPECT_EQ(listed.out,
              "1\tLITTLE WOMEN\tTITLE\tthe same phrase as 3\n"
              "2\tBUS STATION\tPLACE\n"
              "3\tlittle women\t\tsmall letters can never be called, no category, "
              "the same phrase as 1\n");
    const Outcome removed = run({"remove", "1"});
    EXPECT_EQ(removed.status, 0) << removed.errors;
    EXPECT_EQ(removed.out, "removed 1: LITTLE WOMEN (TITLE); 2 left in ./PUZZLES.TXT\n");
    // The remaining puzzles move up by one, and the entry in small letters is written back with
    // its empty category line.
    EXPECT_EQ(read("PUZZLES.TXT"), " 2\r\nBUS STATION\r\nPLACE\r\nlittle women\r\n\r\n");
}

TEST_F(Commands, CheckNamesEveryPuzzleTheGameWouldNeverPlay) {
    write("GOOD.TXT", two_puzzles);
    const Outcome good = run({"check", "GOOD.TXT"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "GOOD.TXT: 2 puzzles, all of them played\n");

    // Two faulty puzzles come first, and the loop adds numbers 3 to 402, so the text in each
    // phrase equals its place in the file. The count line claims 405 to differ from the 402
    // present.
    std::string bad = " 405\r\nA PHRASE FAR TOO LONG*FOR*THE*BOARD\r\nTHING\r\nFINE\r\n\r\n";
    for (int k = 3; k <= 402; ++k) {
        bad += "PUZZLE " + std::to_string(k) + "\r\nTHING\r\n";
    }
    write("BAD.TXT", bad);
    const Outcome checked = run({"check", "BAD.TXT"});
    // The status tells a script the result: 1 when something is wrong, 0 for the good library
    // above. Four puzzles are never played: 1 and 2 for their contents, 401 and 402 for their
    // place.
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out,
              "count line: 405 puzzles, but the file holds 402 (LEXORAMA stops at its start; "
              "saving sets the count)\n"
              "1: the phrase has 4 lines; at most 3 fit, line 1 has 21 characters; at most 14 fit\n"
              "2: no category\n"
              "401: beyond 400: LEXORAMA does not load it\n"
              "402: beyond 400: LEXORAMA does not load it\n"
              "BAD.TXT: 402 puzzles, 4 never played\n");
}

TEST_F(Commands, ImportAddsEveryLineOrNone) {
    write("PUZZLES.TXT", two_puzzles);
    // Mixes what the import accepts: a tab or a | as separator, either line end and an empty line,
    // which is skipped. GRADUATION CEREMONY has 19 characters and is broken into two lines, while
    // THE TAJ MAHAL fits with 13.
    write("NEW.TXT", "the taj mahal\tLANDMARK\r\n\r\ngraduation ceremony|EVENT\n");
    const Outcome imported = run({"import", "NEW.TXT"});
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(imported.out, "imported 2 puzzles into ./PUZZLES.TXT; it holds 4\n");
    EXPECT_EQ(read("PUZZLES.TXT"),
              two_puzzles.substr(0, 1) + "4" + two_puzzles.substr(2) +
                  "THE TAJ MAHAL\r\nLANDMARK\r\nGRADUATION*CEREMONY\r\nEVENT\r\n");

    const std::string before = read("PUZZLES.TXT");
    write("MORE.TXT", "talent show|EVENT\nno separator\nbus station|PLACE\nTALENT SHOW|EVENT\n");
    const Outcome refused = run({"import", "MORE.TXT"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors,
              "puzlmakr: MORE.TXT:2: no tab or | between the phrase and the category\n"
              "puzlmakr: MORE.TXT:3: puzzle 2 has that phrase\n"
              "puzlmakr: MORE.TXT:4: the same phrase as MORE.TXT:1\n"
              "puzlmakr: nothing imported\n");
    EXPECT_EQ(read("PUZZLES.TXT"), before);
}

TEST_F(Commands, ChangesToTheInstalledLibraryGoToACopyHere) {
    // No PUZZLES.TXT here or in PV_DATA: the project's own is found.
    const Outcome listed = run({"list"});
    ASSERT_EQ(listed.status, 0) << listed.errors;
    EXPECT_EQ(listed.out.substr(0, 21), "1\tLITTLE WOMEN\tTITLE\n");
    const Outcome added = run({"add", "puzzle maker", "THING"});
    EXPECT_EQ(added.status, 0) << added.errors;
    // Only the start is compared, up to the middle of a word; the rest of the message is left
    // open.
    EXPECT_EQ(added.out.substr(0, 55), "The installed library is left as it is; the changes wen");
    const std::string copy = read("PUZZLES.TXT");
    // The installed library has 319 puzzles, so the copy with the new one counts 320. The last 21
    // characters are exactly the two lines of the addition.
    EXPECT_EQ(copy.substr(0, 6), " 320\r\n");
    EXPECT_EQ(copy.substr(copy.size() - 21), "PUZZLE MAKER\r\nTHING\r\n");
    // Without a file name the command now finds the copy in the current directory ahead of the
    // installed library.
    EXPECT_EQ(run({"check"}).out, "./PUZZLES.TXT: 320 puzzles, all of them played\n");
}

TEST_F(Commands, HelpNamesEveryCommand) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"list", "add", "remove", "check", "import"}) {
        // The blanks around the name make it match an entry of the help rather than a word inside
        // another, as "add" in "added".
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace puzlmakr
