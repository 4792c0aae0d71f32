// The order form printed while the sampler runs headless.
#include "animation.h"
#include "fast_timer.h"
#include "order_form.h"
#include "order_printing.h"
#include "picture_loader.h"
#include "sampler.h"
#include "sampler_runs.h"
#include "screen_text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trotwell {
namespace {

using testing::run_on_machine;
using testing::TestDir;

// What the printer receives for one finished job. Comparing the whole text catches a character
// lost or repeated between two steps.
const std::string one_form = std::string(order_form()) + "\f";

TEST(OrderPrinting, TheFormGoesToPortZeroWithItsMessages) {
    // A printer that takes every character at once gets the form in about
    // 45 ms: the keys come within that time.
    const auto run = run_on_machine(
        "{WAIT 100}{ENTER}{WAIT 2}{SNAP printing}{WAIT 1}{ESC}"
        "{WAIT 2}{SNAP ignored}{WAIT 3000}{SNAP done}{WAIT 1}{ESC}",
        {}, {"printing", "ignored", "done"});
    // The second ESC, sent long after the form is done, is the one that ends the run, with status
    // 0.
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.printer, one_form);
    EXPECT_EQ(run.row("printing", message_row), printing_message);
    // ESC while printing is taken and does nothing, the message stays.
    EXPECT_EQ(run.row("ignored", message_row), printing_message);
    // Spelled out because thank_you_message is 37 characters long, while the row is expected to
    // hold just these 25.
    EXPECT_EQ(run.row("done", message_row), "Thank you for your order!");
    // ENTER and both ESC keys: the ESC that does nothing is still read, so it cannot stay waiting
    // and end the run later.
    EXPECT_EQ(run.result.events("key").size(), 3u);
}

TEST(OrderPrinting, ReturnWhilePrintingQueuesNothingAndAfterwardsPrintsAgain) {
    // The second ENTER comes 5 ms into the printing and must be dropped, not remembered: one form
    // comes out. With 3000 ms between the two, as below, the first job is over and a second form
    // follows.
    const auto while_printing =
        run_on_machine("{WAIT 100}{ENTER}{WAIT 5}{ENTER}{WAIT 3000}{ESC}", {});
    EXPECT_EQ(while_printing.result.printer, one_form);
    const auto after = run_on_machine("{WAIT 100}{ENTER}{WAIT 3000}{ENTER}{WAIT 3000}{ESC}", {});
    EXPECT_EQ(after.result.printer, one_form + one_form);
    EXPECT_EQ(after.result.status, 0);
}

TEST(OrderPrinting, AnotherKeyErasesTheMessageAndPrintingGoesOn) {
    // The x clears the message row only. The job carries on, and its end writes the thank-you text
    // into the row that was blank.
    const auto run = run_on_machine(
        "{WAIT 100}{ENTER}{WAIT 5}x{WAIT 2}{SNAP erased}{WAIT 3000}"
        "{SNAP done}{WAIT 1}{ESC}",
        {}, {"erased", "done"});
    EXPECT_EQ(run.row("erased", message_row), "");
    EXPECT_EQ(run.row("done", message_row), "Thank you for your order!");
    EXPECT_EQ(run.result.printer, one_form);
}

TEST(OrderPrinting, APrinterOnTheSecondPortOnly) {
    TestDir dir;
    console::testing::RunOptions options;
    options.printer_ready = false;
    // The second port writes to a file in dir, so the form can be told apart from output on the
    // first port, which must stay empty.
    options.printer2_sink = (dir.path() / "port1.txt").string();
    const auto run = run_on_machine("{WAIT 100}{ENTER}{WAIT 3000}{ESC}", options);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(dir.read("port1.txt"), one_form);
    EXPECT_EQ(run.result.printer, "");
}

// A print command that ends at once is no printer: the check passes on to
// the second port, where the form goes.
TEST(OrderPrinting, ACommandThatEndsAtOnceLeavesTheFormToTheSecondPort) {
    TestDir dir;
    console::testing::RunOptions options;
    options.printer_sink = "|true";
    options.printer2_sink = (dir.path() / "port1.txt").string();
    const auto run = run_on_machine("{WAIT 300}{ENTER}{WAIT 3000}{ESC}", options);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(dir.read("port1.txt"), one_form);
    EXPECT_EQ(run.result.events("print"),
              std::vector<std::string>{"print " + options.printer2_sink});
}

// The printer file is made when the first character comes, not by the
// check at start-up.
TEST(OrderPrinting, NothingPrintedMakesNoFile) {
    TestDir dir;
    console::testing::RunOptions options;
    options.printer_sink = (dir.path() / "PRINTER.TXT").string();
    const auto run = run_on_machine("{WAIT 300}x{WAIT 300}{ESC}", options);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PRINTER.TXT"));
    EXPECT_TRUE(run.result.events("print").empty());
}

TEST(OrderPrinting, NoPrinterAtAll) {
    console::testing::RunOptions options;
    options.printer_ready = false;
    const auto run = run_on_machine(
        "{WAIT 100}{SNAP start}{WAIT 1}{ENTER}{WAIT 100}{SNAP asked}"
        "{WAIT 1}x{WAIT 10}{SNAP erased}{WAIT 1}{ESC}",
        options, {"start", "asked", "erased"});
    EXPECT_EQ(run.result.status, 0);
    // The message is there before a key is pressed, so the printer is checked at start-up as well
    // as on ENTER.
    EXPECT_EQ(run.row("start", message_row), printer_problem_message);
    EXPECT_EQ(run.row("asked", message_row), printer_problem_message);
    EXPECT_EQ(run.row("erased", message_row), "");
    EXPECT_EQ(run.result.printer, "");
}

// The start-up and the animation loop at the frame delay 0, counting the
// frames drawn while the form is being printed: one print step a frame.
TEST(OrderPrinting, FramesKeepComingWhileTheFormPrints) {
    int frames_while_printing = 0;
    int frames = 0;
    const auto program = [&](console::Machine& machine) {
        Sampler sampler(machine);
        machine.set_video_mode(console::video_mode::cga320);
        machine.resize_block(machine.program_block().segment, 360);
        check_printer(sampler);
        install_fast_timer(sampler);
        open_picture_file(sampler);
        load_picture(sampler);
        // With no delay a pass of the loop is not held back by the timer, so the frames counted
        // depend on the print steps and not on the speed.
        sampler.pacing.frame_delay = 0;
        start_pacing(sampler);
        sampler.current_frame = 1;
        bool started = false;
        // No job exists until ENTER arrives, so printing alone would end the loop at once. started
        // keeps it going until a job has been seen, and then the loop ends with that job.
        while (!started || printing(sampler.printing.job)) {
            draw_current_frame(sampler);
            ++frames;
            // Looked at before the wait, so a pass is counted when the job is still open on
            // entering it. The pass that sends the form feed is therefore included.
            if (printing(sampler.printing.job)) {
                started = true;
                ++frames_while_printing;
            }
            sampler.pacing.speed_change_allowed = true;
            wait_for_next_frame(sampler);
            sampler.current_frame = next_frame(sampler.direction, sampler.current_frame);
        }
        // The timer is put back while sampler, which install_fast_timer was given, still exists.
        restore_timer(sampler);
        release_picture_buffer(sampler);
        return 0;
    };
    // No ESC is needed, because the program returns by itself once the form is out.
    const auto run = run_on_machine("{WAIT 100}{ENTER}", {}, {}, program);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.printer, one_form);
    // Three characters a step, a line feed ending its step, and the form feed.
    int steps = 1;
    for (std::string_view form = order_form(); !form.empty();) {
        const std::size_t line_end = form.find('\n') + 1;
        // line_end already includes the CR LF, so only the 2 for rounding up is added: 56
        // characters give 58 / 3 = 19 steps.
        steps += static_cast<int>((line_end + 2) / 3);
        form.remove_prefix(line_end);
    }
    EXPECT_EQ(frames_while_printing, steps);
    // Frames are also drawn during the 100 ms before ENTER, so the total must be the larger
    // number.
    EXPECT_GT(frames, frames_while_printing);
}

}  // namespace
}  // namespace trotwell
