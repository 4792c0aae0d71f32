/*
 * Checks the order form's text line by line, prints it step by step into a string, and tries the
 * printer check with made-up status bytes. Printed characters and port status pass through
 * lambdas, so no machine is involved. A print job must be started before its steps send anything,
 * and is then stepped until it reports the form done.
 */
#include "order_form.h"
#include "screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trotwell {
namespace {

// Gives the form's lines without their CR LF.
std::vector<std::string> form_lines() {
    std::vector<std::string> lines;
    std::string_view form = order_form();
    while (!form.empty()) {
        const std::size_t end = form.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "a line without CR LF";
        // The failed expectation above does not end the loop. Without this way out, end + 2 would
        // wrap round to 1 and the form would be eaten one character at a time.
        if (end == std::string_view::npos) {
            break;
        }
        lines.emplace_back(form.substr(0, end));
        form.remove_prefix(end + 2);
    }
    return lines;
}

TEST(OrderForm, TwentyFiveLinesWithTheBoxAndTheAddress) {
    const std::vector<std::string> lines = form_lines();
    // Must stop the test on failure, since the checks below index up to lines[24].
    ASSERT_EQ(lines.size(), 25u);
    const std::string edge(54, '*');
    const std::string blank = "*" + std::string(52, ' ') + "*";
    EXPECT_EQ(lines[0], edge);
    EXPECT_EQ(lines[16], edge);
    // Line numbers in these loops count from 1, hence the - 1 on each index.
    for (int line = 1; line <= 17; ++line) {
        const std::string& text = lines[line - 1];
        EXPECT_EQ(text.size(), 54u) << line;
        EXPECT_EQ(text.front(), '*') << line;
        EXPECT_EQ(text.back(), '*') << line;
    }
    EXPECT_EQ(lines[1].substr(0, 27), "*        Order form for Z44");
    EXPECT_NE(lines[1].find(author), std::string::npos);
    for (int line : {3, 7, 8, 10, 12, 14}) {
        EXPECT_EQ(lines[line - 1], blank) << line;
    }
    EXPECT_EQ(lines[3], "*      Please send me Z44 right away.  If I am       *");
    EXPECT_EQ(lines[4], "*      not totally satisfied, I can return the       *");
    EXPECT_EQ(lines[5], "*      program within 90 days for a full refund.     *");
    EXPECT_EQ(lines[8], "*  Name " + std::string(43, '_') + "  *");
    EXPECT_EQ(lines[10], "*  Address " + std::string(40, '_') + "  *");
    EXPECT_EQ(lines[12], "*  City, ST, Zip  " + std::string(33, '_') + "  *");
    EXPECT_EQ(lines[14], "*              PRICE:  ONLY  $59.95                  *");
    EXPECT_EQ(lines[15], "*        (CT residents please add sales tax)         *");
    for (int line : {18, 19, 21, 22}) {
        EXPECT_EQ(lines[line - 1], "") << line;
    }
    EXPECT_EQ(lines[19], "Send your order along with $59.95 to:");
    for (int line = 23; line <= 25; ++line) {
        const std::string& text = lines[line - 1];
        EXPECT_EQ(text.substr(0, 23), std::string(23, ' ')) << line;
        EXPECT_GT(text.size(), 23u) << line;
        EXPECT_NE(text[23], ' ') << line;
    }
}

TEST(OrderForm, StepsSendThreeCharactersOrUpToALineFeed) {
    PrintJob job;
    std::string printed;
    std::vector<std::string> steps;
    const auto print = [&printed](std::uint8_t c) { printed += static_cast<char>(c); };
    EXPECT_EQ(print_step(job, print), PrintStep::idle);
    EXPECT_TRUE(printed.empty());
    start_print_job(job);
    // Set to sent so that the loop makes its first step; each pass then records just what that
    // step added to the output.
    PrintStep result = PrintStep::sent;
    while (result == PrintStep::sent) {
        const std::size_t before = printed.size();
        result = print_step(job, print);
        steps.push_back(printed.substr(before));
    }
    EXPECT_EQ(result, PrintStep::form_done);
    EXPECT_FALSE(printing(job));
    EXPECT_EQ(printed, std::string(order_form()) + "\f");
    EXPECT_EQ(steps.back(), "\f");
    // A line of k characters with its CR LF takes k / 3 steps, rounded up.
    std::size_t expected_steps = 1;
    for (const std::string& line : form_lines()) {
        // The first 2 is the CR LF, the second rounds up: a 54-character line gives 58 / 3 = 19
        // steps, 18 full ones and one for the CR LF. An empty line takes one. The count starts at
        // 1 for the form feed.
        expected_steps += (line.size() + 2 + 2) / 3;
    }
    EXPECT_EQ(steps.size(), expected_steps);
    for (const std::string& step : steps) {
        EXPECT_LE(step.size(), 3u);
        if (const std::size_t lf = step.find('\n'); lf != std::string::npos) {
            EXPECT_EQ(lf, step.size() - 1) << "a line feed ends its step";
        } else if (step != "\f") {
            EXPECT_EQ(step.size(), 3u) << "only a line's end makes a step short: " << step;
        }
    }
    EXPECT_EQ(steps[0], std::string(3, '*'));
    EXPECT_EQ(print_step(job, print), PrintStep::idle);
}

TEST(PrinterCheck, TheFirstPortWhoseStatusShowsNoFault) {
    // A port is passed over if 0x01, 0x08 or 0x20 is set, whatever the other bits say. 0x29 has
    // all three, 0xD6 none of them.
    const struct {
        std::uint8_t port0;
        std::uint8_t port1;
        std::optional<int> ready;
    } cases[] = {
        {0x90, 0x90, 0},  // selected, not busy
        {0x00, 0x29, 0},
        {0x01, 0x90, 1},  // time-out
        {0x08, 0x90, 1},  // I/O error
        {0x20, 0x90, 1},  // out of paper
        {0xD6, 0x29, 0},  // no fault bits among the others
        {0x29, 0x01, std::nullopt},
        {0x30, 0x88, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<int> asked;
        const auto ready = find_ready_printer([&](int port) {
            asked.push_back(port);
            return port == 0 ? c.port0 : c.port1;
        });
        EXPECT_EQ(ready, c.ready) << int{c.port0} << " " << int{c.port1};
        // The second port may be asked only when the first has a fault. An empty result does not
        // equal 0, so it too expects two questions.
        EXPECT_EQ(asked.size(), c.ready == 0 ? 1u : 2u);
    }
}

TEST(Messages, TheEraseTextCoversEveryMessage) {
    EXPECT_EQ(printer_problem_message.size(), 38u);
    EXPECT_EQ(message_erase_text.size(), 38u);
    EXPECT_EQ(thank_you_message.size(), 37u);
    // At the same place, the thank-you text therefore covers the whole printing message and leaves
    // no tail of it.
    EXPECT_GE(thank_you_message.size(), printing_message.size());
    EXPECT_EQ(message_erase_text.find_first_not_of(' '), std::string_view::npos);
}

}  // namespace
}  // namespace trotwell
