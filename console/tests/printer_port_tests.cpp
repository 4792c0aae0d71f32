/*
 * Drives PrinterPort through its kinds of sink: a shell command after "|", a plain file, a PDF and
 * "none". Two ways of printing are covered. send() takes a time limit and answers true or false,
 * with finish() returning an error text that is empty when all went well; write() and close()
 * throw PrinterError instead. The commands are real processes, so the tests use short limits and
 * check that the port gives up long before a sleeping command would end.
 */
#include "pc/printer_port.h"

#include <console/console.h>

#include "testing/headless_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace console {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Gives each test a new directory for its sinks and for what the commands write.
class PrinterPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/pv-printer-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string contents(const std::string& name) const { return testing::read_file(dir_ / name); }
    // The process id a command wrote before it went on.
    pid_t written_pid(const std::string& name) const {
        // Polls for up to 500 x 10 ms = 5 s, because the command runs alongside the test. If
        // nothing was written by then, stol throws on the empty text and the test fails.
        for (int i = 0; i < 500 && contents(name).empty(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return static_cast<pid_t>(std::stol(contents(name)));
    }
    fs::path dir_;
};

TEST_F(PrinterPortTest, CommandThatReadsTakesEveryByteAndEndsWell) {
    PrinterPort port("|cat > '" + path("out.txt") + "'");
    EXPECT_EQ(port.check(), PrinterCondition::ready);
    EXPECT_TRUE(port.send("AB", 2s));
    EXPECT_TRUE(port.send("\r\n", 2s));
    // finish() has to come before the file is read: until cat has ended, its output may be
    // incomplete.
    EXPECT_EQ(port.finish(), "");
    EXPECT_EQ(contents("out.txt"), "AB\r\n");
}

TEST_F(PrinterPortTest, CommandThatNeverReadsTimesOutAndIsEnded) {
    // $$ is the shell's process id, and exec puts sleep in that same process, so the id in the
    // file is that of the process the port has to end.
    PrinterPort port("|echo $$ > '" + path("pid") + "'; exec sleep 15");
    EXPECT_EQ(port.check(), PrinterCondition::ready);
    // Read before sending, while the command is still running.
    const pid_t command = written_pid("pid");
    const auto start = Clock::now();
    EXPECT_FALSE(port.send("x", 200ms));
    // Well below the 15 s of the sleep, so the port cannot have waited for the command to end by
    // itself.
    EXPECT_LT(Clock::now() - start, 5s);
    // Ended and reaped: the process is gone.
    EXPECT_EQ(kill(command, 0), -1);
    // Signal 0 sends nothing and only asks whether the process exists. One that was killed but not
    // yet reaped would still be found, so ESRCH shows both steps.
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(port.finish(), "");
}

TEST_F(PrinterPortTest, CommandThatEndsAtOnceOrReadsTooLittleTakesNothing) {
    // 1000 bytes fit into a pipe's buffer on Linux, so a write that succeeds does not show that
    // the command read them. head takes 3 of them and ends, which must count as a failure.
    for (const char* command : {"|true", "|exit 0", "|head -c 3 >/dev/null"}) {
        PrinterPort port(command);
        EXPECT_FALSE(port.send(std::string(1000, 'x'), 2s)) << command;
    }
}

TEST_F(PrinterPortTest, ReportStreamFailuresOfACommand) {
    struct Case {
        const char* command;
        std::string error;
    };
    // The limit is 300 ms, but the message speaks in whole seconds and so says 1 s.
    const Case cases[] = {
        {"|sleep 15", "Printer error: sleep 15 took nothing in 1 s"},
        {"|head -c 3 >/dev/null", "Printer error: head -c 3 >/dev/null did not take the output"},
        {"|false", "Printer error: false did not take the output"},
    };
    for (const Case& c : cases) {
        PrinterPort port(c.command, 300ms);
        // An empty write must pass with all three commands, even with one that ends at once. The
        // failure belongs to the write that has something to deliver.
        port.write("");
        const auto start = Clock::now();
        try {
            port.write(std::string(2000, 'x'));
            ADD_FAILURE() << c.command << " took the output";
        } catch (const PrinterError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_LT(Clock::now() - start, 5s) << c.command;
    }
}

TEST_F(PrinterPortTest, CommandThatDoesNotEndOrFailsIsAFailureAtClose) {
    struct Case {
        const char* command;
        std::string error;
    };
    // cat takes the whole report, so write() succeeds and the trouble only shows when close()
    // waits for the command to end.
    const Case cases[] = {
        {"|cat >/dev/null; sleep 15", "Printer error: cat >/dev/null; sleep 15 did not end in 1 s"},
        {"|cat >/dev/null; exit 3", "Printer error: cat >/dev/null; exit 3 ended with status 3"},
    };
    for (const Case& c : cases) {
        PrinterPort port(c.command, 300ms);
        port.write("report\r\n");
        // The inner catch compares the message and throws the error again; without that,
        // EXPECT_THROW would see no exception.
        EXPECT_THROW(
            {
                try {
                    port.close();
                } catch (const PrinterError& error) {
                    EXPECT_EQ(error.what(), c.error);
                    throw;
                }
            },
            PrinterError);
    }
}

TEST_F(PrinterPortTest, FileSinkHasEveryCharacterAtOnce) {
    PrinterPort port(path("printer.txt"));
    EXPECT_EQ(port.check(), PrinterCondition::ready);
    EXPECT_TRUE(port.send("A", 1s));
    // Read while the port is still open, so the character must have left any buffer before send()
    // returned.
    EXPECT_EQ(contents("printer.txt"), "A");
    EXPECT_TRUE(port.send("B", 1s));
    EXPECT_EQ(contents("printer.txt"), "AB");
}

TEST_F(PrinterPortTest, NoneIsNotReadyAndAFileThatCannotBeWrittenFails) {
    PrinterPort none("none");
    EXPECT_EQ(none.check(), PrinterCondition::not_ready);
    EXPECT_FALSE(none.send("A", 1s));
    // Even an empty write is refused, so a program learns of the missing printer before it prints
    // anything.
    EXPECT_THROW(none.write(""), PrinterError);

    PrinterPort missing(path("no/such/folder/printer.txt"));
    EXPECT_EQ(missing.check(), PrinterCondition::failed);
    EXPECT_FALSE(missing.send("A", 1s));

    // /dev/full can be opened, but a write to it fails for want of space. The port is thus ready,
    // and the error must come from the write itself.
    PrinterPort full("/dev/full");
    EXPECT_EQ(full.check(), PrinterCondition::ready);
    EXPECT_FALSE(full.send("A", 1s));
    EXPECT_THROW(full.write("A"), PrinterError);
}

TEST_F(PrinterPortTest, PdfSinkIsWrittenAtTheEndOnlyWhenSomethingWasPrinted) {
    // Declared before the ports, so it outlives the one whose callback refers to it.
    int first_outputs = 0;
    PrinterPort unused(path("unused.PDF"));
    EXPECT_EQ(unused.check(), PrinterCondition::ready);
    // A line end is accepted but strikes nothing, so there is no page and finish() makes no file.
    EXPECT_TRUE(unused.send("\r\n", 1s));
    EXPECT_EQ(unused.finish(), "");
    EXPECT_FALSE(fs::exists(path("unused.PDF")));

    PrinterPort port(path("report.pdf"));
    port.on_first_output([&first_outputs] { ++first_outputs; });
    port.write("");
    EXPECT_EQ(first_outputs, 0);
    port.write("PAGE ONE\r\n\f");
    // Closing a report does not complete the PDF: page two still joins it, and the file appears
    // only with finish().
    port.close();
    EXPECT_TRUE(port.send("PAGE TWO\r\n", 1s));
    // The callback ran once, at the first write with bytes in it, and not again after close().
    EXPECT_EQ(first_outputs, 1);
    EXPECT_FALSE(fs::exists(path("report.pdf")));
    EXPECT_EQ(port.finish(), "");
    EXPECT_EQ(contents("report.pdf").substr(0, 5), "%PDF-");
    // Only report.pdf is there: no file for the unused port and no temporary one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // The missing folder is noticed at the check and at the first write, even an empty one, and
    // not first at finish().
    PrinterPort missing(path("no/such/folder/report.pdf"));
    EXPECT_EQ(missing.check(), PrinterCondition::failed);
    try {
        missing.write("");
        ADD_FAILURE() << "a PDF in a missing folder opened";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.what(), "Printer not ready: cannot write " +
                                    path("no/such/folder/report.pdf") +
                                    ": No such file or directory");
    }
}

}  // namespace
}  // namespace console
