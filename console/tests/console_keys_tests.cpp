/*
 * Checks keyboard input by typing key scripts into small headless programs and reading the outcome
 * from the final screen and the trace. The tests cover the line editor with its echo, numeric
 * input, single keys with their timing, and the low-memory bytes that a program can peek. Expected
 * rows count from 1, and the dump leaves out the blanks at a row's end.
 */
#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <sstream>

namespace console {
namespace {

constexpr ProgramInfo info{"keytest", "KEYS", "keys and line input"};

std::string line_of(const std::string& dump, int row) {
    std::istringstream in(dump);
    std::string line;
    // The condition does the reading, so the body stays empty; row is tested first, which leaves
    // the wanted line in place when the loop stops.
    for (int i = 0; i < row && std::getline(in, line); ++i) {
    }
    return line;
}

// Runs the program with the keys typed as a script.
testing::RunResult run_typing(std::string keys, ProgramRun run) {
    testing::RunOptions options;
    options.keys = std::move(keys);
    return testing::run_headless(info, run, options);
}

TEST(ConsoleKeys, LineInputEchoesEditsAndTrimsTheAnswer) {
    const auto result = run_typing("  HELLX{BS}O  {ENTER}", [](Console& c) {
        c.locate(16, 17);
        const std::string answer = c.input_line("", true);
        c.print("[" + answer + "] row " + std::to_string(c.cursor_row()));
    });
    // The prompt "? " starts at column 17, after 16 blanks. Its own blank and the two typed ones
    // make three before HELLO, since the echo keeps what the answer trims.
    EXPECT_EQ(line_of(result.text_dump, 16), std::string(16, ' ') + "?   HELLO");
    EXPECT_EQ(line_of(result.text_dump, 17), "[HELLO] row 17");
}

TEST(ConsoleKeys, BackspaceTakesBackEchoAcrossARowEnd) {
    const auto result = run_typing("abcd{BS}{BS}{BS}{ENTER}", [](Console& c) {
        c.screen(ScreenMode::text40);
        // The prompt takes columns 37 and 38, "a" and "b" the last two, and "c" and "d" go to row
        // 2. The third Backspace therefore has to erase "b" back on row 1.
        c.locate(1, 37);
        c.print(c.input_line("= ") + "|");
    });
    EXPECT_EQ(line_of(result.text_dump, 1), std::string(36, ' ') + "= a");
    EXPECT_EQ(line_of(result.text_dump, 2), "a|");
}

TEST(ConsoleKeys, BackspaceFollowsTheEchoUpWhenTheBottomRowScrolls) {
    testing::RunOptions options;
    options.keys = std::string(34, 'x') + "yz{BS}{BS}{BS}{ENTER}";
    for (const ScreenMode mode : {ScreenMode::text40, ScreenMode::cga320}) {
        // A static can be used in the lambda without a capture; it is set anew before each run.
        static ScreenMode chosen;
        chosen = mode;
        const auto result = testing::run_headless(
            info,
            [](Console& c) {
                c.screen(chosen);
                c.locate(10, 1);
                c.print("top");
                c.locate(24, 1);
                c.print("[" + c.input_line("prompt") + "]");
            },
            options);
        // The 34th x fills the last column; the y after it scrolls the screen once.
        EXPECT_EQ(line_of(result.text_dump, 9), "top");
        // The Backspaces take z, y and the 34th x, which brings the cursor back up to row 23.
        // Enter then moves to row 24 without a second scroll, so "top" has risen by just one row.
        EXPECT_EQ(line_of(result.text_dump, 23), "prompt" + std::string(33, 'x'));
        EXPECT_EQ(line_of(result.text_dump, 24), "[" + std::string(33, 'x') + "]");
    }
}

TEST(ConsoleKeys, LineInputTakes255CharactersAndIgnoresFurtherKeys) {
    std::string typed;
    for (int i = 0; i < 255; ++i) {
        // Running through the alphabet makes a lost or shifted character show in the comparison.
        typed += static_cast<char>('a' + i % 26);
    }
    // XYZ find the line full; after a Backspace one more character fits.
    const auto result = run_typing(typed + "XYZ{BS}!{ENTER}", [](Console& c) {
        const std::string answer = c.input_line("");
        c.print(std::to_string(answer.size()) + " " + answer.substr(250));
    });
    const std::string kept = typed.substr(0, 254) + "!";
    for (int row = 1; row <= 4; ++row) {
        // The 255 characters fill three rows of 80 and 15 columns of the fourth, so the program's
        // own print lands on row 5.
        EXPECT_EQ(line_of(result.text_dump, row), kept.substr((row - 1) * 80, 80)) << row;
    }
    EXPECT_EQ(line_of(result.text_dump, 5), "255 " + kept.substr(250));
}

TEST(ConsoleKeys, NumericInputAsksAgainAfterANonNumber) {
    // "12x" is refused as a whole rather than read as 12, and the prompt comes again. The last
    // Enter answers with an empty line, which counts as 0.
    const auto result = run_typing("12x{ENTER}-3.5{ENTER}{ENTER}", [](Console& c) {
        const float first = c.input_number("Seed");
        const float second = c.input_number("Again", false);
        c.print(number_text(first) + number_text(second));
    });
    EXPECT_EQ(line_of(result.text_dump, 1), "Seed? 12x");
    EXPECT_EQ(line_of(result.text_dump, 2), "?Redo from start");
    EXPECT_EQ(line_of(result.text_dump, 3), "Seed? -3.5");
    EXPECT_EQ(line_of(result.text_dump, 4), "Again");
    EXPECT_EQ(line_of(result.text_dump, 5), "-3.5 0");
}

TEST(ConsoleKeys, PollSeesOnlyTypeAheadAndTheHeadWriteFlushesIt) {
    const auto result = run_typing("{WAIT 10}a{WAIT 10}b{WAIT 10}{UP}c", [](Console& c) {
        std::string seen;
        while (seen.empty()) {
            seen += c.inkey();
        }
        c.pause(0.05);  // "b" arrives meanwhile, 10 ms after "a" was taken
        // These are the BIOS keyboard buffer's head and tail; setting the head to the tail empties
        // the buffer.
        c.poke(0, 0x41A, c.peek(0, 0x41C));
        seen += c.inkey();     // nothing left
        seen += c.wait_key();  // the arrow, 10 ms after the flush took "b"
        // One byte for "a", none from the poll after the flush and two for the arrow make 3.
        c.print(std::to_string(seen.size()));
    });
    EXPECT_EQ(line_of(result.text_dump, 1), "3");
    // The trace holds the keys the program took: "b" was flushed and "c" never asked for, so
    // neither appears.
    EXPECT_EQ(result.events("key"), (std::vector<std::string>{"key 97 30", "key 0 72"}));
    EXPECT_NE(result.trace.find("0.010 key 97 30\n"), std::string::npos) << result.trace;
    // "a" is taken at 0.010, the pause ends at 0.060, and the arrow's wait of 10 ms runs from the
    // flush, not from the time "b" was typed.
    EXPECT_NE(result.trace.find("0.070 key 0 72\n"), std::string::npos) << result.trace;
}

TEST(ConsoleKeys, ExtendedKeysComeAsNulAndScanCode) {
    const auto result = run_typing("{LEFT}{F10}", [](Console& c) {
        const std::string left = c.wait_key();
        const std::string f10 = c.wait_key();
        c.print(std::to_string(left.size()) + " " + std::to_string(left[1]) + " " +
                std::to_string(f10[1]) + " " + std::to_string(f10[0]));
    });
    // The size is 2, the scan codes are 75 for Left and 68 for F10, and the first byte is 0.
    EXPECT_EQ(line_of(result.text_dump, 1), "2 75 68 0");
}

TEST(ConsoleKeys, TheBiosBytesAnswerAsTheAdapter) {
    struct AdapterCase {
        Adapter adapter;
        std::uint16_t mode_port;
        std::uint8_t vector_high;
        std::uint8_t switches;
    };
    const AdapterCase cases[] = {
        {Adapter::ega, 0x3D8, 0xC0, 0x09},
        {Adapter::cga, 0x3D8, 0xF0, 0x00},
        {Adapter::mono, 0x3B8, 0xF0, 0x00},
        {Adapter::other, 0x3C8, 0xF0, 0x00},
    };
    for (const AdapterCase& c : cases) {
        testing::RunOptions options;
        options.adapter = c.adapter;
        const auto result = testing::run_headless(
            info,
            [](Console& console) {
                // The BIOS keeps the display's base port as a word, low byte first; the mode port
                // lies 4 above it, so 0x3D4 gives 0x3D8.
                const int port = console.peek(0x40, 0x63) + 256 * console.peek(0x40, 0x64) + 4;
                // Address 0:0x43 is the top byte of interrupt vector 10h, which tells a video BIOS
                // at 0xC000 from the system's own at 0xF000.
                console.print(std::to_string(port) + " " + std::to_string(console.peek(0, 0x43)) +
                              " " + std::to_string(console.peek(0x40, 0x88)));
            },
            options);
        EXPECT_EQ(line_of(result.text_dump, 1), std::to_string(c.mode_port) + " " +
                                                    std::to_string(c.vector_high) + " " +
                                                    std::to_string(c.switches));
    }
}

}  // namespace
}  // namespace console
