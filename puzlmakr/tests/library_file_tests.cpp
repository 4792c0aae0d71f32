/*
 * Checks how a library's bytes become puzzles and go back to bytes, and where and how they are
 * saved. Parsing keeps, beside phrase and category, enough of the original text that untouched
 * entries are written back as they were, while changed ones take the file's usual line end. The
 * pure tests go from parse_library to library_bytes without touching the disk. Those on
 * LibraryFolder follow the whole way: a place is worked out, the file is read from it, the puzzles
 * are changed and the result is saved to the same place. One of them saves in a child process that
 * has given up its rights, to see a failure leave the old file alone.
 */
#include "library_checks.h"
#include "library_file.h"
#include "library_place.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace puzlmakr {
namespace {

namespace fs = std::filesystem;

std::string numbered_library(int count, const std::string& line_end) {
    // The count line agrees with the entries, so the text is a whole library at any count. With 2
    // and "\n" it is " 2\nPUZZLE 1\nTHING\nPUZZLE 2\nTHING\n".
    std::string text = " " + std::to_string(count) + line_end;
    for (int k = 1; k <= count; ++k) {
        text += "PUZZLE " + std::to_string(k) + line_end + "THING" + line_end;
    }
    return text;
}

TEST(LibraryFile, WritesAnUnchangedFileBackByteForByte) {
    // Each text has something that a writer working from phrases and categories alone would lose:
    // mixed line ends, words after the count, lines past the last puzzle, a missing last line end,
    // a closing 0x1A byte. The long one makes sure that puzzles past 400 are kept too.
    const std::string cases[] = {
        " 2\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE\r\n",
        " 2\nLITTLE WOMEN\nTITLE\nBUS STATION\nPLACE\n",
        " 2\r\nLITTLE WOMEN\r\nTITLE\r\nBUS STATION\r\nPLACE",  // no final line end
        "2 puzzles\r\nA\nTITLE\r\nB\r\nPLACE\n",                // mixed line ends
        " 1\r\nA\r\nTITLE\r\nNOT COUNTED\r\nTHING\r\n",         // lines after the count
        " 1\r\nA\r\nTITLE\r\n\x1A",                             // a DOS end of file
        " 1\r\nA\r\nTITLE\x1A",
        "0\r\n",
        numbered_library(450, "\r\n"),
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(library_bytes(parse_library(bytes)), bytes) << bytes.substr(0, 40);
    }
}

TEST(LibraryFile, ReadsThePuzzlesAsTheGameDoesAndBeyond400) {
    const LibraryFile library = parse_library(numbered_library(450, "\n"));
    ASSERT_EQ(library.puzzles.size(), 450u);
    EXPECT_EQ(library.line_end, "\n");
    EXPECT_EQ(library.puzzles[449].phrase, "PUZZLE 450");
    const std::vector<PuzzleStatus> statuses = puzzle_statuses(library.puzzles);
    // Indexes start at 0, so 399 is puzzle 400, the last one loaded, and 400 is puzzle 401, the
    // first one left out.
    EXPECT_TRUE(statuses[399].played());
    EXPECT_FALSE(statuses[400].loaded);
    EXPECT_EQ(status_text(statuses[400]), "beyond 400: LEXORAMA does not load it");

    // The count decides where the puzzles end. What follows is not taken for a puzzle but held in
    // rest, so that a save can put it back.
    const LibraryFile counted = parse_library(" 1\r\nA\r\nTITLE\r\nNOT COUNTED\r\nTHING\r\n");
    ASSERT_EQ(counted.puzzles.size(), 1u);
    EXPECT_EQ(counted.rest, "NOT COUNTED\r\nTHING\r\n");
}

TEST(LibraryFile, KeepsUntouchedEntriesAndWritesChangedOnesInTheFilesLineEnds) {
    LibraryFile library =
        parse_library(" 3\r\nONE\nTHING\r\nTWO\r\nPLACE\r\nTHREE\r\nEVENT\r\nEXTRA\r\n");
    // The empty third member marks an entry that has no text from the file, so it is written anew
    // from its phrase and category.
    library.puzzles[1] = {"ZWEI", "PLACE", ""};
    library.puzzles.erase(library.puzzles.begin() + 2);
    library.puzzles.push_back({"FOUR*AND MORE", "THING", ""});
    // The order is now ZWEI, ONE, FOUR. ONE carries its own odd "\n" along to its new place, the
    // new entries get "\r\n", and EXTRA stays behind the last puzzle. One erased and one added
    // leave the count at 3.
    std::swap(library.puzzles[0], library.puzzles[1]);
    EXPECT_EQ(library_bytes(library),
              " 3\r\nZWEI\r\nPLACE\r\nONE\nTHING\r\nFOUR*AND MORE\r\nTHING\r\nEXTRA\r\n");
}

TEST(LibraryFile, KeepsAMissingFinalLineEndAfterAnAddition) {
    for (const std::string line_end : {"\r\n", "\n"}) {
        LibraryFile library = parse_library(" 1" + line_end + "ONE" + line_end + "THING");
        // THING was the last line and had no line end. Now that TWO follows, it needs one, or the
        // two lines would run together, and the new last line goes without instead.
        library.puzzles.push_back({"TWO", "PLACE", ""});
        EXPECT_EQ(library_bytes(library), " 2" + line_end + "ONE" + line_end + "THING" + line_end +
                                              "TWO" + line_end + "PLACE");
    }
}

TEST(LibraryFile, TakesAFileShorterThanItsCountAndSetsTheCountRight) {
    LibraryFile library = parse_library(" 5\r\nONE\r\nTHING\r\nTWO\r\n");
    // The count as stated is kept apart from the number of puzzles found, so a caller can still
    // report the difference.
    EXPECT_EQ(library.stated_count, 5);
    ASSERT_EQ(library.puzzles.size(), 2u);
    EXPECT_EQ(library.puzzles[1].category, "");
    library.puzzles.push_back({"THREE", "EVENT", ""});
    // The count written is the number of puzzles, 3, not the stated 5. TWO, whose category the
    // file lacked, gets an empty category line; without it THREE would be read as the category of
    // TWO.
    EXPECT_EQ(library_bytes(library), " 3\r\nONE\r\nTHING\r\nTWO\r\n\r\nTHREE\r\nEVENT\r\n");
    // Cut short in the last phrase line: its category line is written.
    EXPECT_EQ(library_bytes(parse_library(" 2\nONE\nTHING\nTWO")), " 2\nONE\nTHING\nTWO\n\n");
}

TEST(CountLine, KeepsTheFilesFormat) {
    // The number is set right-aligned in the old width: "  35" becomes "   7". If it needs more
    // room it takes leading spaces but leaves one, so "   7" with 12345 gives " 12345". A line
    // without a leading space gets none, and words after the number stay. A line with no number at
    // all is replaced by a space and the count.
    const struct {
        const char* old_line;
        std::size_t count;
        const char* line;
    } cases[] = {
        {" 319", 320, " 320"},
        {" 99", 100, " 100"},
        {"  35", 36, "  36"},
        {"  35", 7, "   7"},
        {"35", 36, "36"},
        {"9", 10, "10"},
        {" 9 puzzles", 10, " 10 puzzles"},
        {"", 3, " 3"},
        {"   7", 12345, " 12345"},
        {"NONE", 2, " 2"},
        {"8d1", 81, " 81"},
        {"7.5", 8, "8.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_line_for(c.old_line, c.count), c.line) << '"' << c.old_line << '"';
    }
}

// As folder_ is made anew for each test, counting the entries of dir_ shows exactly what a save
// left there. dir_ refers into folder_ and so has to follow it.
class LibraryFolder : public ::testing::Test {
protected:
    static std::string read(const fs::path& path) { return console::testing::read_file(path); }
    const console::testing::TemporaryFolder folder_{"puzlmakr"};
    const fs::path& dir_ = folder_.path();
};

TEST_F(LibraryFolder, SavesThroughATemporaryFileAndARename) {
    const fs::path file = dir_ / "PUZZLES.TXT";
    std::ofstream(file, std::ios::binary) << " 1\r\nONE\r\nTHING\r\n";
    LibraryPlace place = place_of(console::DataFileLocation{file.string(), false}, "");
    LibraryFile library = read_library_file(place).file;
    library.puzzles.push_back({"TWO", "PLACE", ""});
    save_library_file(place, library);
    EXPECT_EQ(read(file), " 2\r\nONE\r\nTHING\r\nTWO\r\nPLACE\r\n");
    // A single entry is left, the library itself: the temporary file must have been renamed over
    // it and not copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A process that cannot write in the folder: the folder is read-only, and a
// process of the superuser gives up its rights first.
int save_without_rights(LibraryPlace place, const LibraryFile& library, std::string& message) {
    // After the fork the two processes share no memory, so the text of the exception has to come
    // back through a pipe.
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // The group goes first, since a process that has given up the superuser's identity may no
        // longer change its group. The exit status 3 stands for a failed preparation, to be told
        // from 1, a save that was refused, and 0, one that went through.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        try {
            save_library_file(place, library);
        } catch (const std::exception& error) {
            const std::string text = error.what();
            ::_exit(::write(pipe_ends[1], text.data(), text.size()) >= 0 ? 1 : 3);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    char buffer[512];
    // The read returns 0 only when no process holds the writing end any more. The parent therefore
    // closes its own copy before this loop, or it would wait for itself.
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LibraryFolder, ASaveIntoAReadOnlyFolderFailsAndLeavesTheOldFileWhole) {
    const fs::path file = dir_ / "PUZZLES.TXT";
    const std::string old_bytes = " 1\r\nONE\r\nTHING\r\n";
    std::ofstream(file, std::ios::binary) << old_bytes;
    // Making and renaming files needs the right to write in the folder, not in the file. Reading
    // and searching stay allowed, so the library can still be opened.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    LibraryPlace place = place_of(console::DataFileLocation{file.string(), false}, "");
    LibraryFile library = read_library_file(place).file;
    library.puzzles.push_back({"TWO", "PLACE", ""});
    std::string message;
    EXPECT_EQ(save_without_rights(place, library, message), 1);
    // The message names the library that the user knows, not the temporary file on which the save
    // in fact failed.
    EXPECT_EQ(message, "cannot write " + file.string() + ": Permission denied");
    EXPECT_EQ(read(file), old_bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST(LibraryPlace, SavesACopyOfTheInstalledLibraryInTheCurrentDirectory) {
    // The second argument is the name asked for. It matters only when nothing was found, as in the
    // last case; with a location given, "x" has no effect.
    const LibraryPlace installed =
        place_of(console::DataFileLocation{"/usr/share/pellanorvixam/PUZZLES.TXT", true}, "x");
    EXPECT_TRUE(installed.copy_on_save());
    EXPECT_EQ(installed.save_path, fs::path("PUZZLES.TXT"));
    const LibraryPlace own = place_of(console::DataFileLocation{"data/PUZZLES.TXT", false}, "x");
    EXPECT_FALSE(own.copy_on_save());
    EXPECT_EQ(own.save_path, fs::path("data/PUZZLES.TXT"));
    const LibraryPlace absent = place_of(std::nullopt, "MINE.TXT");
    EXPECT_TRUE(absent.path.empty());
    EXPECT_EQ(absent.save_path, fs::path("MINE.TXT"));
}

}  // namespace
}  // namespace puzlmakr
