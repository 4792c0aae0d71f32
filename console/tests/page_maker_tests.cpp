/*
 * Checks how make_pages turns a printer's byte stream into pages of strikes, each with a line, a
 * column and a code. The table test goes through sheets, which redraws the strikes as text, so it
 * compares what a reader would see on paper. Overprinting is lost in that view, so the last test
 * compares the raw strikes and their order instead.
 */
#include <printing/page_maker.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Each page as its lines, the last character struck in a cell showing,
// trailing blank lines and blanks cut.
std::vector<std::vector<std::string>> sheets(std::string_view bytes) {
    std::vector<std::vector<std::string>> result;
    for (const PrintedPage& page : make_pages(bytes)) {
        std::vector<std::string> lines;
        for (const Strike& strike : page.strikes) {
            // Strikes can revisit an earlier line or column, so both resizes take the larger size
            // and never cut what is already drawn.
            lines.resize(std::max<std::size_t>(lines.size(), strike.line + 1));
            std::string& line = lines[strike.line];
            // Cells passed over without a strike become blanks: in "A\tB" the B is struck at
            // column 8, which leaves seven blanks after the A.
            line.resize(std::max<std::size_t>(line.size(), strike.column + 1), ' ');
            line[strike.column] = static_cast<char>(strike.code);
        }
        result.push_back(lines);
    }
    return result;
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST(PageMaker, BreaksLinesAndPagesAsTheFormsFeed) {
    using Sheets = std::vector<std::vector<std::string>>;
    struct Case {
        std::string name;
        std::string bytes;
        Sheets expected;
    };
    // Ties page_lines to the 66 line ends sent below; a different page length would fail both
    // full-page cases.
    const std::vector<std::string> full_page(page_lines, "L");
    std::vector<std::string> wrapped_at_80 = {std::string(80, 'x'), "yz"};
    const std::vector<Case> cases = {
        {"empty output", "", {}},
        {"blank lines only", "\r\n\r\n", {}},
        {"lines", "AB\r\n\r\nC\r\n", {{"AB", "", "C"}}},
        {"line feed returns the carriage", "AB\nC", {{"AB", "C"}}},
        {"form feed", "A\r\n\fB", {{"A"}, {"B"}}},
        {"form feed at the end feeds no empty page", "A\f", {{"A"}}},
        {"form feeds feed blank pages", "A\f\fB", {{"A"}, {}, {"B"}}},
        {"a filled page starts the next", repeated("L\r\n", 66) + "M", {full_page, {"M"}}},
        {"66 lines make one page", repeated("L\r\n", 66), {full_page}},
        {"wrap past 80 columns", std::string(80, 'x') + "yz\r\n", {wrapped_at_80}},
        {"80 columns and a line end do not wrap",
         std::string(80, 'x') + "\r\nA",
         {{std::string(80, 'x'), "A"}}},
        {"tabs to multiples of 8",
         "A\tB\r\nABCDEFGH\tI\r\n\t\tJ",
         {{"A       B", "ABCDEFGH        I", "                J"}}},
        {"tab past the last stop goes to the next line",
         std::string(75, 'x') + "\tA",
         {{std::string(75, 'x'), "A"}}},
        {"carriage return alone overprints", "AB\rCD", {{"CD"}}},
        {"backspace steps back", "A\bB\b\bC", {{"C"}}},
        {"other control codes are ignored",
         "\a\x1b"
         "A\x7f",
         {{"A"}}},
        {"code page characters kept", "\x9c\xc9\xcd", {{"\x9c\xc9\xcd"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheets(c.bytes), c.expected) << c.name;
    }
}

TEST(PageMaker, OverprintStrikesACellAgain) {
    // The carriage return goes back to column 0 without a line feed, so A and _ strike cells 0 and
    // 1 a second time. The tab on the next line moves to column 8 and makes no strike of its own.
    const std::vector<PrintedPage> pages = make_pages("AB\rA_\r\n\tC");
    // Stops the test here on any other count, as pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(
        pages[0].strikes,
        (std::vector<Strike>{{0, 0, 'A'}, {0, 1, 'B'}, {0, 0, 'A'}, {0, 1, '_'}, {1, 8, 'C'}}));
}

}  // namespace
}  // namespace console
