/*
 * Writes files through replace_file, OutputFile and the writers of a run's outputs, and checks
 * that a target ends up with its whole new contents or keeps its old ones. The tests work in a
 * real folder, and its list of names shows whether a temporary file was left behind. Child
 * processes stand in for what can't be done in the test's own process: a writer that has died, and
 * a disk that fills up.
 */
#include <files/output_file.h>
#include <output/png_writer.h>
#include <output/wav_writer.h>
#include <pc/sound_timeline.h>

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {
namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) const {
        folder_.write(name, text);
    }
    std::string read(const std::string& name) const { return folder_.read(name); }
    // Lists the top level only, folders and links included. The set sorts the names, so the order
    // in which the directory gives them doesn't matter.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    const console::testing::TemporaryFolder folder_{"replace-file-test"};
    // Refers into folder_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const fs::path& dir_ = folder_.path();
};

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The id of a process that has ended and been reaped.
long ended_process() {
    // The wait matters as much as the exit: a child that has ended but is not reaped still holds
    // its process id and would pass for a running one.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Runs the action in a child process whose files may grow to at most
// limit bytes, as on a disk that is full: the exit status, 0 when the
// action threw.
int on_full_disk(std::size_t limit, const std::function<void()>& action) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error the code can report; by
        // default the signal would kill the child. The limit is set in the child alone, so the
        // test itself can go on writing.
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        try {
            // An action that returns without throwing leads to exit status 1. The child leaves
            // through _exit on both paths, so it neither runs the rest of the test nor flushes
            // buffers copied from the parent.
            action();
        } catch (const std::runtime_error&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which can't be mistaken for either exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ReplaceFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    // The old text is longer than the new, so overwriting in place without cutting the file would
    // leave a tail to be seen.
    write("ART.DAT", "old contents that are longer");
    replace_file(dir_ / "ART.DAT", bytes("new"));
    EXPECT_EQ(read("ART.DAT"), "new");
    replace_file(dir_ / "FRESH.DAT", bytes(""));
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT", "FRESH.DAT"}));
}

TEST_F(ReplaceFile, RemovesTheTemporaryFilesOfEndedProcessesOnly) {
    const std::string dead = std::to_string(ended_process());
    // The parent process serves as another process that is still running.
    const std::string alive = std::to_string(::getppid());
    write("ART.DAT", "old");
    write("ART.DAT.tmp" + dead, "a whole copy left by a killed run of an older version");
    write("ART.DAT.tmp" + dead + ".k3x9a0qz", "a whole copy left by a killed run");
    // Apart from the first, each name misses the pattern in one way: another target, letters
    // straight after the process id, a suffix that is not eight characters long, no id, or a
    // negative one.
    const std::set<std::string> kept = {
        "ART.DAT.tmp" + alive + ".k3x9a0qz",  // another run writing now
        "OTHER.DAT.tmp" + dead,
        "ART.DAT.tmp" + dead + "x",
        "ART.DAT.tmp" + dead + ".short",
        "ART.DAT.tmp",
        "ART.DAT.tmp-1",
    };
    for (const std::string& name : kept) {
        write(name, "kept");
    }
    replace_file(dir_ / "ART.DAT", bytes("new"));
    std::set<std::string> expected = kept;
    expected.insert("ART.DAT");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(read("ART.DAT"), "new");
}

// A link planted where a temporary file could be is never written through,
// a target that is a link is written where it points, and a replaced file
// keeps its mode.
TEST_F(ReplaceFile, WritesNothingThroughALinkButTheTargetsOwn) {
    write("victim.txt", "the victim");
    fs::create_symlink("victim.txt", dir_ / ("ART.DAT.tmp" + std::to_string(::getpid())));
    replace_file(dir_ / "ART.DAT", bytes("new"));
    EXPECT_EQ(read("victim.txt"), "the victim");
    EXPECT_EQ(read("ART.DAT"), "new");

    fs::create_directories(dir_ / "real");
    write("real/LIB.TXT", "old");
    // Mode 0640 is set by hand so that the check below can tell a kept mode from one given to a
    // new file.
    fs::permissions(dir_ / "real" / "LIB.TXT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/LIB.TXT", dir_ / "LIB.TXT");
    replace_file(dir_ / "LIB.TXT", bytes("through the link"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "LIB.TXT"));
    EXPECT_EQ(read("real/LIB.TXT"), "through the link");
    EXPECT_EQ(fs::status(dir_ / "real" / "LIB.TXT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // This link points to a file that does not exist yet; the file has to be made there and the
    // link left in place.
    fs::create_symlink("real/NEW.TXT", dir_ / "NEW.TXT");
    replace_file(dir_ / "NEW.TXT", bytes("made"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "NEW.TXT"));
    EXPECT_EQ(read("real/NEW.TXT"), "made");
}

// As /dev/stdout is when the output goes to a pipe: a link to no path.
TEST_F(ReplaceFile, APipeInTheTargetsPlaceIsWrittenDirectly) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The descriptor's entry in /proc is a link whose text names a pipe and not a path, so there
    // is no folder to put a temporary file in. The 16 bytes fit in the pipe's buffer, so the write
    // doesn't wait for the reader.
    replace_file("/proc/self/fd/" + std::to_string(ends[1]), bytes("through the pipe"));
    ::close(ends[1]);
    char got[32] = {};
    EXPECT_EQ(::read(ends[0], got, sizeof got), 16);
    ::close(ends[0]);
    EXPECT_EQ(std::string(got), "through the pipe");
}

TEST_F(ReplaceFile, AFullDiskLeavesTheOldFileAndNoTemporaryOne) {
    write("ART.DAT", "the good old file");
    const std::string big(4096, 'x');
    EXPECT_EQ(on_full_disk(1024, [&] { replace_file(dir_ / "ART.DAT", bytes(big)); }), 0);
    EXPECT_EQ(on_full_disk(1024,
                           [&] {
                               OutputFile file(dir_ / "ART.DAT");
                               // The first write is within the limit; the second brings the total
                               // to 512 + 1024 = 1536 bytes, past 1024. The exception may come
                               // from a write or from the commit, as the test asks only that one
                               // comes.
                               file.write(std::string(512, 'y'));
                               file.write(std::string(1024, 'y'));
                               file.commit();
                           }),
              0);
    EXPECT_EQ(read("ART.DAT"), "the good old file");
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT"}));
}

// The screenshot, the WAV and the text dump of a run go through the same
// writer.
TEST_F(ReplaceFile, AnOutputOfTheRunOnAFullDiskLeavesTheGoodOneThere) {
    const Frame screen{320, 200, std::vector<std::uint32_t>(320 * 200, 0x00AA00)};
    const SoundSegment tone{0, 1, 440};
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> outputs = {
        {"end.png", [&](const std::string& path) { write_png(path, screen); }},
        {"end.wav",
         [&](const std::string& path) {
             write_wav(path, {&tone, 1}, 1);
         }},
        {"end.txt",
         [&](const std::string& path) { write_text_file(path, std::string(4096, 'A')); }},
    };
    for (const auto& [name, writer] : outputs) {
        SCOPED_TRACE(name);
        write(name, "the good one");
        // 100 bytes is less than any of the three outputs needs, so each writer has to fail
        // partway and throw.
        EXPECT_EQ(on_full_disk(100, [&] { writer((dir_ / name).string()); }), 0);
        EXPECT_EQ(read(name), "the good one");
    }
    EXPECT_EQ(names(), (std::set<std::string>{"end.png", "end.wav", "end.txt"}));
}

TEST_F(ReplaceFile, AFileDroppedBeforeItsCommitLeavesTheTargetAsItWas) {
    write("ART.DAT", "old");
    {
        // The inner block ends the object's life without a commit, so the checks after it see what
        // its destructor leaves.
        OutputFile file(dir_ / "ART.DAT");
        file.write("half of it");
    }
    EXPECT_EQ(read("ART.DAT"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT"}));
}

TEST_F(ReplaceFile, NamesTheTargetAndTheReasonWhenItCannotWrite) {
    write("plain", "a file, not a folder");
    // The folder at the target's place is not empty.
    fs::create_directories(dir_ / "ART.DAT" / "inside");
    struct Case {
        fs::path target;
        std::string message;
    };
    // The first three targets fail because of what is in the folder tree. /dev/full is a Linux
    // device that opens normally and fails each write for lack of space, so its message carries
    // the system's reason.
    const Case cases[] = {
        {dir_ / "missing" / "ART.DAT", "cannot write " + (dir_ / "missing" / "ART.DAT").string() +
                                           ": there is no folder " + (dir_ / "missing").string()},
        {dir_ / "plain" / "ART.DAT", "cannot write " + (dir_ / "plain" / "ART.DAT").string() +
                                         ": " + (dir_ / "plain").string() + " is not a folder"},
        {dir_ / "ART.DAT", "cannot write " + (dir_ / "ART.DAT").string() + ": " +
                               (dir_ / "ART.DAT").string() + " is a folder"},
        {"/dev/full", "cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        try {
            replace_file(c.target, bytes("new"));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // ART.DAT is the folder made above; no failed attempt has added a name beside it.
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT", "plain"}));
}

}  // namespace
}  // namespace console
