// The command line, in-process, on libraries in a folder of the test's own.
#include "commands.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace puzlmakr {
namespace {

namespace fs = std::filesystem;

// The status starts at -1, a value no test here expects, so an outcome that was never filled in
// cannot pass for a finished command.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // The old directory has to be noted before the change, or there would be nothing to return
        // to. PV_DATA is unset as well, since a data folder named in the caller's environment
        // could supply a library that the test did not write.
        previous_ = fs::current_path();
        fs::current_path(dir_);
        ::unsetenv("PV_DATA");
    }
    void TearDown() override { fs::current_path(previous_); }
    static Outcome run(std::vector<std::string> arguments) {
        std::ostringstream out;
        std::ostringstream errors;
        // The command runs to its end before either stream is read. Both texts are kept apart, so
        // a test can tell a message on the error stream from one on the output.
        const int status = run_command(arguments, out, errors);
        return {status, out.str(), errors.str()};
    }
    static void write(const std::string& name, const std::string& contents) {
        // Binary mode keeps each \r\n and \n as given, on which the byte comparisons rest. The
        // stream is a temporary that closes at the end of the statement, so the file is complete
        // before the next command opens it. A file of that name is replaced.
        std::ofstream(name, std::ios::binary) << contents;
    }
    static std::string read(const fs::path& path) { return console::testing::read_file(path); }
    const console::testing::TemporaryFolder folder_{"puzlmakr-commands"};
    const fs::path& dir_ = folder_.path();
    fs::path previous_;
};

// A count line, then two lines for each puzzle, phrase and category. The count is the single digit
// at index 1, which the import test swaps for another by joining substr(0, 1), the new digit and
// substr(2).
const std::string two_puzzles = " 2\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n";

TEST_F(Commands, AddBreaksThePhraseAndMakesANewLibrary) {
    // A line holds 14 characters and breaks fall between words. HE WHO DIES has 11 and would have
    // 16 with WITH; WITH THE MOST has 13 and would have 18 with TOYS; TOYS WINS takes the third
    // line. MINE.TXT does not exist yet, so this command also writes its first count line.
    const Outcome added = run({"add", "he who dies with the most toys wins", "PHRASE", "MINE.TXT"});
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(added.out, "added 1: HE WHO DIES*WITH THE MOST*TOYS WINS (PHRASE) to MINE.TXT\n");
    EXPECT_EQ(read("MINE.TXT"), " 1\r\nHE WHO DIES*WITH THE MOST*TOYS WINS\r\nPHRASE\r\n");
    // The second addition finds the file there: the count goes from 1 to 2 and the new entry
    // follows the old one. LITTLE WOMEN has 12 characters and stays on one line.
    EXPECT_EQ(run({"add", "little women", "TITLE", "MINE.TXT"}).status, 0);
    EXPECT_EQ(read("MINE.TXT"),
              " 2\r\nHE WHO DIES*WITH THE MOST*TOYS WINS\r\nPHRASE\r\n"
              "LITTLE WOMEN\r\nTITLE\r\n");
}

TEST_F(Commands, RefusalsSayWhyAndWriteNothing) {
    write("PUZZLES.TXT", two_puzzles);
    // The limits are tried one past their edge: a word of 15 characters against 14, a category of
    // 39 against 38. A number out of range and a text that is no number, x1, get the same answer
    // from remove. Wrong use of a command adds the hint about --help, while a refused puzzle or
    // file does not.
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
        {{"import", "ABSENT.TXT"},
         "puzlmakr: cannot read the list of puzzles ABSENT.TXT: No such file or directory\n"},
        {{"list", "a", "b"}, "puzlmakr: 'list' takes 0 or 1 arguments\nTry 'puzlmakr --help'.\n"},
        {{"sort"}, "puzlmakr: unknown command sort\nTry 'puzlmakr --help'.\n"},
    };
    // The cases share one PUZZLES.TXT that is not written again between them, so a command that
    // changed it would fail its own case and those after it.
    for (const auto& c : cases) {
        const Outcome refused = run(c.arguments);
        EXPECT_EQ(refused.status, 1) << c.arguments[0];
        EXPECT_EQ(refused.errors, c.message);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(read("PUZZLES.TXT"), two_puzzles);
        // A missing library is created by add alone among the commands tried here; remove and
        // import must not leave an empty ABSENT.TXT behind.
        EXPECT_FALSE(fs::exists("ABSENT.TXT"));
    }
}

// A file named is the file at that path, else found as the programs find
// their data files: without regard to case.
TEST_F(Commands, ANamedLibraryIsFoundAsTheProgramsFindTheirFiles) {
    write("PUZZLES.TXT", two_puzzles);
    // The folder holds the name in capitals only, so on a file system that tells case apart the
    // exact path fails and the search without regard to case has to find it.
    const Outcome listed = run({"list", "puzzles.txt"});
    EXPECT_EQ(listed.status, 0) << listed.errors;
    EXPECT_EQ(listed.out, "1\tLITTLE WOMEN\tTITLE\n2\tBUS STATION\tPLACE\n");
}

TEST_F(Commands, RemoveAndListNumberThePuzzlesFromOne) {
    // The third puzzle has two flaws and a twin: small letters, an empty category line, and the
    // phrase of puzzle 1 once case is ignored.
    write("PUZZLES.TXT",
          " 3\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\nlittle women\r\n\r\n");
    const Outcome listed = run({"list"});
    EXPECT_EQ(listed.status, 0);
    // The notes form a fourth column, joined by commas, and a puzzle without notes has no trailing
    // tab. Twins point at each other, 1 at 3 and 3 at 1, unlike in check, where the later one
    // alone is named.
    EXPECT_EQ(listed.out,
              "1\tLITTLE WOMEN\tTITLE\tthe same phrase as 3\n"
              "2\tBUS STATION\tPLACE\n"
              "3\tlittle women\t\tsmall letters can never be called, no category, "
              "the same phrase as 1\n");
    // The numbers are places in the file, so after this removal BUS STATION is puzzle 1. A script
    // that removes several must go from the highest number down.
    const Outcome removed = run({"remove", "1"});
    EXPECT_EQ(removed.status, 0) << removed.errors;
    EXPECT_EQ(removed.out, "removed 1: LITTLE WOMEN (TITLE); 2 left in ./PUZZLES.TXT\n");
    // The entries left keep their bytes, including the small letters and the empty category line;
    // only the count is rewritten.
    EXPECT_EQ(read("PUZZLES.TXT"), " 2\r\nBUS STATION\r\nPLACE\r\nlittle women\r\n\r\n");
}

TEST_F(Commands, CheckNamesEveryPuzzleTheGameWouldNeverPlay) {
    write("GOOD.TXT", two_puzzles);
    const Outcome good = run({"check", "GOOD.TXT"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "GOOD.TXT: 2 puzzles, all of them played\n");

    // A phrase there again is a note naming its first puzzle.
    write("TWICE.TXT",
          " 4\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n"
          "LITTLE*WOMEN\r\nBOOK\r\nLITTLE  WOMEN\r\nFILM\r\n");
    // A star and a double space both compare equal to one space, so puzzles 3 and 4 repeat puzzle
    // 1. Both are still played, hence notes and a status of 0 instead of a failure.
    const Outcome twice = run({"check", "TWICE.TXT"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out,
              "3: note: the same phrase as 1\n4: note: the same phrase as 1\n"
              "TWICE.TXT: 4 puzzles, all of them played\n");

    // Two entries here and 400 from the loop make 402, against a count of 405. The first phrase
    // breaks two rules at once: its three stars make four lines, and its first line has 21
    // characters.
    std::string bad = " 405\r\nA PHRASE FAR TOO LONG*FOR*THE*BOARD\r\nTHING\r\nFINE\r\n\r\n";
    for (int k = 3; k <= 402; ++k) {
        bad += "PUZZLE " + std::to_string(k) + "\r\nTHING\r\n";
    }
    write("BAD.TXT", bad);
    const Outcome checked = run({"check", "BAD.TXT"});
    EXPECT_EQ(checked.status, 1);
    // Four puzzles are never played: 1 and 2 for their own flaws, 401 and 402 for their place. The
    // count is too high, yet the library is not refused as a whole, since the 400 puzzles that
    // LEXORAMA loads at most are all there.
    EXPECT_EQ(checked.out,
              "count line: 405 puzzles, but the file holds 402; saving sets the count\n"
              "1: the phrase has 4 lines; at most 3 fit, line 1 has 21 characters; at most 14 fit\n"
              "2: no category\n"
              "401: beyond 400: LEXORAMA does not load it\n"
              "402: beyond 400: LEXORAMA does not load it\n"
              "BAD.TXT: 402 puzzles, 4 never played\n");
}

// The check is the game's own: what LEXORAMA refuses to load or has nothing
// to play from fails it, and a file that it would not load is not added to,
// as adding would write the count over its first line or its puzzles.
TEST_F(Commands, CheckAndAddJudgeALibraryAsLexoramaLoadsIt) {
    // The same text in check is expected twice, from the check command and inside the refusal of
    // add, so the two commands have to agree on why a library fails.
    struct Case {
        const char* what;
        std::string library;
        std::string check;  // the line that fails the check
        bool add_refused;
        std::string remedy;
    };
    // The first three cannot be loaded, so add refuses them. The last two load but offer nothing
    // to play, and there add is the way to mend them, so it must go through; their remedy stays
    // empty.
    const Case cases[] = {
        {"empty", "", "the file is empty: LEXORAMA stops at once, as it needs a count line first",
         true, "remove the empty file first"},
        {"count-less", "THE PUZZLES\r\nLITTLE WOMEN\r\nTITLE\r\n",
         "its first line, \"THE PUZZLES\", is not the count of puzzles: LEXORAMA loads none", true,
         "put the number of puzzles on its first line"},
        {"short", " 3\r\nLITTLE WOMEN\r\nTITLE\r\n",
         "the file ends before the 3 puzzles its count line calls for: LEXORAMA stops at its "
         "start",
         true, "open it with puzlmakr FILE, whose save sets the count right"},
        {"count 0", " 0\r\n", "its count line says 0 puzzles: LEXORAMA has none to play", false,
         ""},
        {"none playable", " 1\r\nlittle women\r\nTITLE\r\n",
         "none of the 1 puzzles LEXORAMA loads can be played", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("LIB.TXT", c.library);
        const Outcome checked = run({"check", "LIB.TXT"});
        EXPECT_EQ(checked.status, 1);
        // Searching backwards from position 0 can match only at the start, so the reason has to be
        // the first line of the output, before any line about single puzzles.
        EXPECT_EQ(checked.out.rfind("LIB.TXT: LEXORAMA cannot play from it: " + c.check + "\n", 0),
                  0u)
            << checked.out;
        EXPECT_TRUE(checked.out.ends_with(" puzzles, none played\n")) << checked.out;
        const Outcome added = run({"add", "bus station", "PLACE", "LIB.TXT"});
        if (c.add_refused) {
            EXPECT_EQ(added.status, 1);
            EXPECT_EQ(added.errors, "puzlmakr: nothing added: LEXORAMA would not load LIB.TXT: " +
                                        c.check + "; " + c.remedy + "\n");
            // The refusal must come before any writing: with THE PUZZLES as first line, a new
            // count line would take the place of text that the user may want to keep.
            EXPECT_EQ(read("LIB.TXT"), c.library);
        } else {
            EXPECT_EQ(added.status, 0) << added.errors;
            // The small letters of "little women" are still never called.
            const bool unplayable_left = c.library.find("little") != std::string::npos;
            EXPECT_EQ(run({"check", "LIB.TXT"}).status, unplayable_left ? 1 : 0);
        }
    }
}

// A library that is no file, or larger than any library, is refused at once
// with a message naming it, never read until memory runs out or waited on.
TEST_F(Commands, ALibraryThatIsNoFileIsRefusedNamingIt) {
    // Nobody writes to this pipe, so a plain open for reading would wait for ever and the test
    // would hang instead of fail. The kind of file has to be known before it is read.
    ASSERT_EQ(::mkfifo("PIPE.TXT", 0600), 0);
    fs::create_directory("FOLDER.TXT");
    // It begins as a proper library and goes on with 2 MiB of line ends, so its size is the reason
    // for the refusal and not its contents.
    write("HUGE.TXT", " 1\r\nLITTLE WOMEN\r\nTITLE\r\n" + std::string(2 * 1024 * 1024, '\n'));
    const std::string not_a_file =
        ": it is a device or a pipe, not a file; give the name of a file";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", not_a_file},
        {"PIPE.TXT", not_a_file},
        {"FOLDER.TXT", ": it is a folder; give the name of a file"},
        {"HUGE.TXT",
         ": it is larger than 1 MiB, the most a puzzle library may hold; give a "
         "smaller file"},
    };
    for (const auto& [file, reason] : cases) {
        // The loop variable is a std::string, not a const char*, so that it can be joined with +
        // in the trace below.
        for (const std::string command : {"check", "list"}) {
            SCOPED_TRACE(command + " " + file);
            const Outcome refused = run({command, file});
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.errors,
                      "puzlmakr: cannot read the puzzle library " + file + reason + "\n");
        }
    }
    // The list to import goes through the same test of what kind of file it is; the message
    // differs only in what it calls the file.
    const Outcome imported = run({"import", "PIPE.TXT"});
    EXPECT_EQ(imported.errors,
              "puzlmakr: cannot read the list of puzzles PIPE.TXT" + not_a_file + "\n");
}

// Makers adding at once each add theirs: one waits while another reads,
// changes and writes the library.
TEST_F(Commands, MakersAddingAtOnceKeepEveryPuzzle) {
    constexpr int makers = 10;
    write("PUZZLES.TXT", two_puzzles);
    std::vector<pid_t> children;
    for (int k = 0; k < makers; ++k) {
        // Separate processes are used, as makers started by several users would be. The child
        // leaves through _exit with the command's status, which skips the destructors and the rest
        // of the test run, so it neither removes the shared folder nor reports results of its own.
        const pid_t child = ::fork();
        if (child == 0) {
            std::ostringstream out;
            std::ostringstream errors;
            ::_exit(run_command(
                {"add", "parallel " + std::string(1, static_cast<char>('a' + k)), "THING"}, out,
                errors));
        }
        children.push_back(child);
    }
    // Every child is waited for before the library is read, or the count could be taken halfway.
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string library = read("PUZZLES.TXT");
    // The 2 puzzles there and 10 makers give 12. Had two makers read the same old file, the later
    // write would have dropped the other's puzzle and the count would be lower.
    EXPECT_EQ(library.substr(0, 4), " 12\r");
    // The makers may get their turn in any order, so each phrase is looked for anywhere in the
    // file, in the capitals that add turns it into.
    for (int k = 0; k < makers; ++k) {
        EXPECT_NE(library.find("PARALLEL " + std::string(1, static_cast<char>('A' + k)) + "\r\n"),
                  std::string::npos)
            << k;
    }
}

TEST_F(Commands, ImportAddsEveryLineOrNone) {
    write("PUZZLES.TXT", two_puzzles);
    // Covers both separators, both line ends and a blank line, which is passed over. THE TAJ MAHAL
    // has 13 characters and fits one line; GRADUATION CEREMONY has 19 and is broken.
    write("NEW.TXT", "the taj mahal\tLANDMARK\r\n\r\ngraduation ceremony|EVENT\n");
    const Outcome imported = run({"import", "NEW.TXT"});
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(imported.out, "imported 2 puzzles into ./PUZZLES.TXT; it holds 4\n");
    EXPECT_EQ(read("PUZZLES.TXT"),
              two_puzzles.substr(0, 1) + "4" + two_puzzles.substr(2) +
                  "THE TAJ MAHAL\r\nLANDMARK\r\nGRADUATION*CEREMONY\r\nEVENT\r\n");

    const std::string before = read("PUZZLES.TXT");
    write("MORE.TXT",
          "talent show|EVENT\nno separator\nbus station|PLACE\nTALENT SHOW|EVENT\n"
          "talent  show|EVENT\n");
    const Outcome refused = run({"import", "MORE.TXT"});
    EXPECT_EQ(refused.status, 1);
    // All the faulty lines are reported in one go, each with its line number in the list. A twin
    // in the library is named by puzzle number, a twin in the list by file and line.
    EXPECT_EQ(refused.errors,
              "puzlmakr: MORE.TXT:2: no tab or | between the phrase and the category\n"
              "puzlmakr: MORE.TXT:3: puzzle 2 has that phrase\n"
              "puzlmakr: MORE.TXT:4: the same phrase as MORE.TXT:1\n"
              "puzlmakr: MORE.TXT:5: the same phrase as MORE.TXT:1\n"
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
    // Only the first 55 characters are compared, so the wording after them may change without
    // breaking the test.
    EXPECT_EQ(added.out.substr(0, 55), "The installed library is left as it is; the changes wen");
    const std::string copy = read("PUZZLES.TXT");
    // The installed library holds 319 puzzles, and the copy has all of them plus the new one.
    // These numbers have to follow whenever the installed library grows.
    EXPECT_EQ(copy.substr(0, 6), " 320\r\n");
    EXPECT_EQ(copy.substr(copy.size() - 21), "PUZZLE MAKER\r\nTHING\r\n");
    // With no file named, the library in the current directory comes before the installed one, so
    // the next command already works on the copy.
    EXPECT_EQ(run({"check"}).out, "./PUZZLES.TXT: 320 puzzles, all of them played\n");
}

TEST_F(Commands, HelpNamesEveryCommand) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"list", "add", "remove", "check", "import"}) {
        // The two spaces before and the one after tie the match to a line of the command list, so
        // that a word such as add in running text does not count.
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace puzlmakr
