/*
 * Checks replace_file on real files in a temporary folder: what the target holds afterwards, which
 * neighbouring files survive, and what the error says. Leftovers are judged by process id, so the
 * tests use the ids of real ended and running processes. Comparing the full set of names in the
 * folder shows both files wrongly removed and temporary files left behind.
 */
#include "replace_file.h"

#include "testing/headless_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace file_tools {
namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) const {
        folder_.write(name, text);
    }
    std::string read(const std::string& name) const { return folder_.read(name); }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    const console::testing::TemporaryFolder folder_{"replace-file-test"};
    // Refers into folder_, so it must be declared after it.
    const fs::path& dir_ = folder_.path();
};

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The id of a process that has ended and been reaped.
long ended_process() {
    // The wait matters: a child that has ended but not been reaped still answers signal 0 and
    // would count as running. The child leaves by _exit so that it does not run the test program's
    // exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(ReplaceFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    // The old text is longer than the new, so writing over it without shortening the file would
    // show.
    write("ART.DAT", "old contents that are longer");
    replace_file(dir_ / "ART.DAT", bytes("new"));
    EXPECT_EQ(read("ART.DAT"), "new");
    // Empty contents write no bytes at all, yet the file must still be created.
    replace_file(dir_ / "FRESH.DAT", bytes(""));
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT", "FRESH.DAT"}));
}

TEST_F(ReplaceFile, RemovesTheTemporaryFilesOfEndedProcessesOnly) {
    const std::string dead = std::to_string(ended_process());
    // The parent is running but is not this process, so its file is kept by the test for a living
    // process and not by the exception for the caller's own id.
    const std::string alive = std::to_string(::getppid());
    write("ART.DAT", "old");
    write("ART.DAT.tmp" + dead, "a whole copy left by a killed run");
    // Apart from the first, each name fails a different part of the name check: another target,
    // text after the number, no number, and a negative one.
    const std::set<std::string> kept = {
        "ART.DAT.tmp" + alive,  // another run writing now
        "OTHER.DAT.tmp" + dead, "ART.DAT.tmp" + dead + "x", "ART.DAT.tmp", "ART.DAT.tmp-1",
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

TEST_F(ReplaceFile, NamesTheTargetAndTheReasonWhenItCannotWrite) {
    write("plain", "a file, not a folder");
    // The folder is not empty, so the rename fails after the temporary file has been fully
    // written, which tests the last clean-up path.
    fs::create_directories(dir_ / "ART.DAT" / "inside");
    struct Case {
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {dir_ / "missing" / "ART.DAT", "cannot write " + (dir_ / "missing" / "ART.DAT").string() +
                                           ": there is no folder " + (dir_ / "missing").string()},
        {dir_ / "plain" / "ART.DAT", "cannot write " + (dir_ / "plain" / "ART.DAT").string() +
                                         ": " + (dir_ / "plain").string() + " is not a folder"},
        // A folder in the target's place cannot be renamed over.
        {dir_ / "ART.DAT", "cannot write " + (dir_ / "ART.DAT").string() + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        try {
            replace_file(c.target, bytes("new"));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // Only the start is compared, because the reason in the last case is the system's own
            // text.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
            EXPECT_EQ(std::string(error.what()).find(".tmp"), std::string::npos) << error.what();
        }
    }
    // No temporary file remains from the failed rename, and the missing folder has not been
    // created.
    EXPECT_EQ(names(), (std::set<std::string>{"ART.DAT", "plain"}));
}

}  // namespace
}  // namespace file_tools
