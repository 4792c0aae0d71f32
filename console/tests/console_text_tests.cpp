/*
 * Runs small programs on a headless console and compares the text dump, or the rendered pixels,
 * with what the screen should show. A lambda draws through the Console it is handed, run_headless
 * returns the result, and lines_of cuts the text dump into rows. The console counts rows and
 * columns from 1 but the vector counts from 0, so row 14 is lines[13]. Blanks at the end of a row
 * do not appear in the dump.
 */
#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <sstream>

namespace console {
namespace {

constexpr ProgramInfo info{"texttest", "TEXT", "text output"};

// getline gives no extra entry after a final line end, so 25 rows that each end in one give 25
// entries.
std::vector<std::string> lines_of(const std::string& dump) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ConsoleText, MovesATextThatDoesNotFitToTheNextRowAndWrapsLongOnes) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.screen(ScreenMode::text40);
        // From column 5 only 36 columns are left for 40 characters, so the whole text moves to row
        // 15 and row 14 stays empty.
        c.locate(14, 5);
        c.print("Press Any Key to Return to PELLANORVIXAM");  // 40 characters
        c.locate(17, 1);
        // Longer than a row, so it is split: the first 40 characters end with the three blanks,
        // and "(A)djust" starts row 18.
        c.print("(S)pin, (B)uy Vowel, (P)ass, (G)uess,   (A)djust or (Q)uit");
        c.locate(3, 38);
        // "ab" takes columns 38 and 39; "cd" would need 40 and 41, so it goes whole to row 4.
        c.print("ab");
        c.print("cd");
    });
    const auto lines = lines_of(result.text_dump);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "Press Any Key to Return to PELLANORVIXAM");
    EXPECT_EQ(lines[16], "(S)pin, (B)uy Vowel, (P)ass, (G)uess,");
    EXPECT_EQ(lines[17], "(A)djust or (Q)uit");
    EXPECT_EQ(lines[2], std::string(37, ' ') + "ab");
    EXPECT_EQ(lines[3], "cd");
}

TEST(ConsoleText, AFullRowAndALineEndMakeOneRow) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.screen(ScreenMode::text40);
        c.print_line(std::string(40, 'A'));
        c.print("B");
        c.locate(24, 1);
        c.print(std::string(40, 'C'));  // fills the last scrolling row without scrolling
    });
    const auto lines = lines_of(result.text_dump);
    // Also shows that filling row 24 did not scroll, which would have pushed this row off the top.
    EXPECT_EQ(lines[0], std::string(40, 'A'));
    EXPECT_EQ(lines[1], "B");
    EXPECT_EQ(lines[23], std::string(40, 'C'));
}

TEST(ConsoleText, ScrollsRowsOneToTwentyFourAndKeepsRowTwentyFive) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.locate(25, 1);
        c.print("status line");
        c.locate(1, 1);
        for (int i = 1; i <= 26; ++i) {
            c.print_line("line" + std::to_string(i));
        }
        c.print("row " + std::to_string(c.cursor_row()));
    });
    const auto lines = lines_of(result.text_dump);
    EXPECT_EQ(lines[0], "line4");
    EXPECT_EQ(lines[22], "line26");
    EXPECT_EQ(lines[23], "row 24");
    EXPECT_EQ(lines[24], "status line");
}

TEST(ConsoleText, TabsToAColumnOrToTheNextRow) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.print("abc");
        c.tab(10);
        c.print("x");
        // The cursor is already at column 11, past column 5, so the tab goes to column 5 of the
        // next row.
        c.tab(5);
        c.print("y");
    });
    const auto lines = lines_of(result.text_dump);
    EXPECT_EQ(lines[0], "abc      x");
    EXPECT_EQ(lines[1], "    y");
}

TEST(ConsoleText, DrawsTextOnBothGraphicsScreensSoTheDumpReadsIt) {
    for (const ScreenMode mode : {ScreenMode::cga320, ScreenMode::ega640}) {
        // A static can be read inside the lambda without a capture; the loop variable could not.
        static ScreenMode chosen;
        chosen = mode;
        const auto result = testing::run_headless(info, [](Console& c) {
            c.screen(chosen);
            c.locate(21, 1);
            c.print_line("LEVEL 5");
            c.print("seed = 3.14159");
            // Character cells are 8 rows high on 320x200 and 14 on 640x350, which gives 25 text
            // rows on both.
            const float cell_bottom = c.screen_mode() == ScreenMode::cga320 ? 7 : 13;
            c.box_filled(0, 0, 7, cell_bottom, 1);  // one colour: a blank cell
            c.pset(9, 0, 1);                        // neither a glyph nor blank
        });
        const auto lines = lines_of(result.text_dump);
        EXPECT_EQ(lines[0], " ?") << static_cast<int>(mode);
        EXPECT_EQ(lines[20], "LEVEL 5");
        EXPECT_EQ(lines[21], "seed = 3.14159");
        EXPECT_EQ(result.screen.width, mode == ScreenMode::cga320 ? 320 : 640);
        EXPECT_EQ(result.screen.height, mode == ScreenMode::cga320 ? 200 : 350);
    }
}

TEST(ConsoleText, ScrollsTheGraphicsScreenByTextRows) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.screen(ScreenMode::cga320);
        c.locate(24, 1);
        // The line end on row 24 scrolls, so "first" ends up on row 22 after two scrolls, "second"
        // on row 23, and row 24 is blank.
        c.print_line("first");
        c.print_line("second");
    });
    const std::vector<std::string> lines = lines_of(result.text_dump);
    EXPECT_EQ(lines[21], "first");
    EXPECT_EQ(lines[22], "second");
    EXPECT_EQ(lines[23], "");
}

TEST(ConsoleText, TheCommandTailComesInUpperCase) {
    testing::RunOptions options;
    options.arguments = {"  art/animals", "extra"};
    const auto result = testing::run_headless(
        info, [](Console& c) { c.print(c.command_tail()); }, options);
    EXPECT_EQ(lines_of(result.text_dump)[0], "ART/ANIMALS EXTRA");
}

TEST(ConsoleText, ShowsTextColoursAndTheDisplayOffAsBlack) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.color(14, 1);
        c.cls();
        c.print("X");
    });
    // Blue background, yellow ink, in 8 x 16 cells.
    EXPECT_EQ(result.screen.width, 640);
    EXPECT_EQ(result.screen.height, 400);
    // The last pixel of the top row lies in column 80, which the print does not touch, so it shows
    // the background that cls painted.
    EXPECT_EQ(result.screen.pixels[639], 0x0000AAu);
    bool yellow = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            yellow |= result.screen.pixels[y * 640 + x] == 0xFFFF55u;
        }
    }
    EXPECT_TRUE(yellow);

    const auto dark = testing::run_headless(info, [](Console& c) {
        c.screen(ScreenMode::cga320);
        c.box_filled(0, 0, 319, 199, 3);
        // After this write the filled box must no longer show: the rendered screen is black
        // throughout.
        c.out(0x3D8, 0x01);
    });
    for (const std::uint32_t pixel : dark.screen.pixels) {
        ASSERT_EQ(pixel, 0u);
    }
}

TEST(ConsoleText, ShowsThePalettesAndBackgroundOf320By200) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.screen(ScreenMode::cga320);
        c.graphics_colors(1, 0);
        for (int colour = 1; colour <= 3; ++colour) {
            c.pset(static_cast<float>(colour), 0, colour);
        }
    });
    const auto& p = result.screen.pixels;
    // Pixel 0 was never drawn, so it shows the background colour.
    EXPECT_EQ(p[0], 0x0000AAu);  // background blue
    EXPECT_EQ(p[1], 0x00AA00u);  // green, red, brown
    EXPECT_EQ(p[2], 0xAA0000u);
    EXPECT_EQ(p[3], 0xAA5500u);
}

}  // namespace
}  // namespace console
