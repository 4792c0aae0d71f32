// The printers behind the ports, as a program on the BIOS services sees
// them: what reaches each kind of sink, the status answered, the commands
// started and the failures reported.
#include <testing/headless_run.h>

#include <console/console.h>
#include <machine/machine.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace console {
namespace {

// Whether the text is the pattern, each * in it any text.
bool matches(std::string_view text, std::string_view pattern) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        return text == pattern;
    }
    if (text.substr(0, star) != pattern.substr(0, star)) {
        return false;
    }
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t at = star; at <= text.size(); ++at) {
        if (matches(text.substr(at), rest)) {
            return true;
        }
    }
    return false;
}

namespace fs = std::filesystem;

constexpr ProgramInfo info{"printertest", "PRINTER", "printer tests"};

// 300 characters in 10 lines, as a form is sent.
std::string form() {
    std::string text;
    for (int line = 0; line < 10; ++line) {
        text += "LINE " + std::to_string(line) + std::string(20, '.') + "\r\n";
    }
    return text + std::string(300 - text.size() - 1, '-') + "\f";
}

struct Printout {
    std::uint8_t check = 0;    // the printer check's status & 29h
    std::uint8_t answers = 0;  // every status bit the prints answered
    int status = 0;
    std::vector<std::string> errors;
};

// Checks port 0, then sends the form whatever the check said, as a program
// that does not examine the status while printing.
Printout print_form(const std::string& sink, const std::string& text = form()) {
    testing::RunOptions options;
    options.printer_sink = sink;
    Printout printout;
    const auto result = testing::run_machine_headless(
        info,
        [&](Machine& m) {
            printout.check = m.printer_initialise(0) & 0x29;
            for (const char c : text) {
                printout.answers |= m.printer_print(0, static_cast<std::uint8_t>(c));
            }
            return 0;
        },
        options);
    printout.status = result.status;
    printout.errors = result.events("error");
    return printout;
}

// A folder that cannot be written in: read-only, or for the superuser one
// of the kernel's that even it cannot write.
std::string unwritable_folder(const testing::TemporaryFolder& dir) {
    if (geteuid() == 0) {
        return "/sys";
    }
    fs::create_directory(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    return (dir / "read-only").string();
}

TEST(Printers, EachSinkTakesTheFormOrReportsWhatWasNotPrinted) {
    const testing::TemporaryFolder dir("pv-printers");
    const std::string out = (dir / "out.txt").string();
    const std::string starts = (dir / "starts").string();
    // Each command notes its start.
    const auto command = [&starts](const std::string& text) {
        return "|echo >> '" + starts + "'; " + text;
    };
    const std::string missing = (dir / "missing/out.txt").string();
    const std::string read_only = unwritable_folder(dir) + "/out.txt";
    struct Case {
        std::string sink;
        std::uint8_t check;  // the fault bits (29h) of the check
        // Of the prints, or'ed; unknown when it depends on when the command
        // ends.
        std::optional<std::uint8_t> faults;
        std::string printed;  // what reached out.txt
        std::string error;    // the failure's report, * for any text
        int starts;           // commands started
    };
    const std::string all = form();
    // The slow reader's shell drops the last line, which has no line end.
    const Case cases[] = {
        {command("while IFS= read -r l; do printf '%s\\n' \"$l\" >> '" + out +
                 "'; sleep 0.1; done"),
         0, 0, all.substr(0, all.rfind('\n') + 1), "", 1},
        {command("sleep 0.5; cat >> '" + out + "'"), 0, 0, all, "", 1},
        {command("exit 3"), 0x08, std::nullopt, "",
         "LPT1 (*): 300 characters not printed: * with status 3", 2},
        {command("head -c 100 >> '" + out + "'"), 0, std::nullopt, all.substr(0, 100),
         "LPT1 (*): * characters not printed: *head -c 100 * ended", 1},
        {missing, 0x08, 0x08, "",
         "LPT1 (" + missing + "): 300 characters not printed: cannot write " + missing +
             ": No such file or directory",
         0},
        {read_only, 0x08, 0x08, "",
         "LPT1 (" + read_only + "): 300 characters not printed: cannot write " + read_only + ": *",
         0},
        {"/dev/full", 0, 0x08, "",
         "LPT1 (/dev/full): 300 characters not printed: cannot write /dev/full: No space left "
         "on device",
         0},
    };
    for (const Case& c : cases) {
        fs::remove(out);
        fs::remove(starts);
        const Printout printout = print_form(c.sink);
        EXPECT_EQ(printout.check, c.check) << c.sink;
        if (c.faults) {
            EXPECT_EQ(printout.answers & 0x29, *c.faults) << c.sink;
        }
        if (c.error.empty()) {
            EXPECT_EQ(printout.status, 0) << c.sink;
            EXPECT_TRUE(printout.errors.empty()) << c.sink << ": " << printout.errors.front();
            EXPECT_EQ(testing::read_file(out), c.printed) << c.sink;
        } else {
            EXPECT_EQ(printout.status, 2) << c.sink;
            ASSERT_EQ(printout.errors.size(), 1u) << c.sink;
            EXPECT_TRUE(matches(printout.errors[0], "error " + c.error)) << printout.errors[0];
            EXPECT_EQ(testing::read_file(out), c.printed) << c.sink;
        }
        EXPECT_EQ(testing::read_file(starts), std::string(static_cast<std::size_t>(c.starts), '\n'))
            << c.sink;
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(read_only));
}

// Prints the texts on "PRN" with the pauses between them.
ProgramRun print_with_pauses(std::vector<std::pair<double, std::string>> steps,
                             std::function<void()> after_pause = {}) {
    return [steps = std::move(steps), after_pause](Console& c) {
        const auto printer = c.open_output("PRN");
        for (const auto& [pause, text] : steps) {
            c.pause(pause);
            if (after_pause) {
                after_pause();
            }
            printer->print(text);
        }
    };
}

TEST(Printers, AJobEndsAfterTwoIdleSecondsAndTheNextStartsTheCommandAgain) {
    const testing::TemporaryFolder dir("pv-printers");
    const std::string jobs = (dir / "jobs").string();
    testing::RunOptions options;
    // Each command appends what it read as one line.
    options.printer_sink = "|{ cat; echo; } >> '" + jobs + "'";
    const auto run = testing::run_headless(
        info, print_with_pauses({{0, "ONE"}, {1.5, "TWO"}, {2.5, "THREE"}}), options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(testing::read_file(jobs), "ONETWO\nTHREE\n");
    EXPECT_EQ(run.events("print").size(), 2u);
}

TEST(Printers, APdfIsWrittenAtEachJobsEndWithEveryPageAndTheSameEveryRun) {
    const testing::TemporaryFolder dir("pv-printers");
    const std::string pdf = (dir / "out.pdf").string();
    const auto pdf_text = [&pdf] {
        return fs::exists(pdf) ? testing::command_output("pdftotext '" + pdf + "' -") : "";
    };
    std::vector<std::string> runs;
    for (int run_number = 0; run_number < 2; ++run_number) {
        std::vector<std::string> seen;
        testing::RunOptions options;
        options.printer_sink = pdf;
        const auto run =
            testing::run_headless(info,
                                  print_with_pauses({{0, "PAGE ONE\n\f"}, {2.5, "PAGE TWO\n"}},
                                                    [&] { seen.push_back(pdf_text()); }),
                                  options);
        EXPECT_EQ(run.status, 0);
        // Written at the first job's end, and again with both pages.
        EXPECT_EQ(seen, (std::vector<std::string>{"", "PAGE ONE\n\n\f"}));
        EXPECT_EQ(pdf_text(), "PAGE ONE\n\n\fPAGE TWO\n\n\f");
        EXPECT_EQ(run.events("print").size(), 2u);
        runs.push_back(testing::read_file(pdf));
        fs::remove(pdf);
    }
    EXPECT_EQ(runs[0], runs[1]) << "the PDF differs between runs";
    // No date of its making, which would differ from one second to the next.
    EXPECT_EQ(runs[0].find("/CreationDate"), std::string::npos);
}

}  // namespace
}  // namespace console
