/*
 * Plays whole sessions on a headless console from a script of keys, then checks what the run
 * leaves behind: the last screen's pixels and text, snapshots and the event log. Status 3 marks a
 * run whose keys ran out while the program still waited, and 0 one that started the menu. In a
 * script the display answer and the level digit are single keys without Enter, so Y53.14159 means
 * yes, five levels and seed 3.14159.
 */
#include "cragmire.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cragmire {
namespace {

constexpr console::ProgramInfo info{"cragmire", "Cragscape", "test"};

// The defaults give an EGA machine with no prepared random numbers. Values in random are what the
// program draws from the console: 0.25 makes the random seed 2.5.
console::testing::RunResult run_with(const std::string& keys,
                                     console::Adapter adapter = console::Adapter::ega,
                                     std::vector<float> random = {}) {
    console::testing::RunOptions options;
    options.keys = keys;
    options.adapter = adapter;
    options.random = std::move(random);
    return console::testing::run_headless(info, run, options);
}

// Row n of the screen is lines[n - 1], so the text printed at row 21 is found in lines[20].
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    // Missing rows become empty strings, so a test can index rows 0 to 24 even when the dump is
    // short or empty.
    lines.resize(25);
    return lines;
}

// Reads the text that a {SNAP name} key in the script saved as name.txt. If the file cannot be
// opened, the rows come back empty and comparisons with expected text fail.
std::vector<std::string> snapshot_lines(const console::testing::RunResult& result,
                                        const std::string& name) {
    std::ifstream in(result.dir / (name + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return lines_of(text.str());
}

// Colours match exactly. Given the full set of permitted colours, a count equal to the number of
// pixels shows that no other colour is on the screen.
std::size_t count_pixels(const console::Frame& frame, const std::set<std::uint32_t>& colours) {
    return static_cast<std::size_t>(
        std::count_if(frame.pixels.begin(), frame.pixels.end(),
                      [&](std::uint32_t pixel) { return colours.count(pixel) != 0; }));
}

std::size_t count_lit_pixels(const console::Frame& frame) {
    return static_cast<std::size_t>(std::count_if(frame.pixels.begin(), frame.pixels.end(),
                                                  [](std::uint32_t pixel) { return pixel != 0; }));
}

// The number of seconds on the plot time line of the text dump.
float plot_time_s(const std::vector<std::string>& lines) {
    const std::string& line = lines[22];
    const std::string prefix = "PLOT TIME: ";
    // A gtest ASSERT needs a void function, so a wrong prefix is only reported here and the
    // function goes on.
    EXPECT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
    return std::stof(line.substr(prefix.size()));
}

// The seven water shades and, below, the eight land shades share no value, so a pixel never counts
// as both.
const std::set<std::uint32_t> enhanced_water = {0x000055, 0x0000AA, 0x0000FF, 0x0055FF,
                                                0x00AAFF, 0x55FFFF, 0xAAFFFF};
const std::set<std::uint32_t> enhanced_land = {0xFFAA55, 0xAAFF55, 0x55FF55, 0x00FF00,
                                               0x00AA00, 0x005500, 0xAA5555, 0xFFFFFF};

TEST(CragmireRun, TitleScreenShowsItsTextInItsColours) {
    const auto result = run_with("");
    EXPECT_EQ(result.status, 3);
    const std::vector<std::string> lines = lines_of(result.text_dump);
    EXPECT_EQ(lines[7], std::string(27, ' ') + "PELLANORVIXAM presents...");
    EXPECT_EQ(lines[9], std::string(28, ' ') + "Cragscape");
    EXPECT_EQ(lines[15].find_first_not_of(' '), 32u);
    EXPECT_EQ(lines[19], std::string(27, ' ') + "Press any key to begin.");
    for (const int row : {12, 14, 16, 18}) {
        EXPECT_FALSE(lines[row - 1].empty()) << "credit row " << row;
    }
    const std::set<std::uint32_t> title_colours = {0x0000AA, 0xFFFF55, 0xFFFFFF,
                                                   0xAAAAAA, 0x55FFFF, 0xFF55FF};
    for (const std::uint32_t colour : title_colours) {
        EXPECT_GT(count_pixels(result.screen, {colour}), 0u) << std::hex << colour;
    }
    // The count reaches the whole screen only if the six colours, blue background included, cover
    // every pixel; a single black one would fail.
    EXPECT_EQ(count_pixels(result.screen, title_colours), result.screen.pixels.size());
}

TEST(CragmireRun, EnhancedPictureHasWaterAndLandAndItsLabels) {
    const auto result = run_with("{SPACE}Y53.14159{ENTER}");
    ASSERT_EQ(result.status, 3);  // waiting at the final prompt
    EXPECT_EQ(result.mode, console::ScreenMode::ega640);
    ASSERT_EQ(result.screen.width, 640);
    const std::vector<std::string> lines = lines_of(result.text_dump);
    // format_number puts a blank before a positive number and one after it, hence "LEVEL 5 " with
    // no blanks in the label itself.
    EXPECT_EQ(lines[20].substr(0, 8), "LEVEL 5 ");
    EXPECT_EQ(lines[21].substr(0, 16), "seed = 3.14159  ");
    EXPECT_EQ(lines[22].substr(lines[22].size() - 6), " secs.") << lines[22];
    EXPECT_EQ(lines[23], "SPACE for another, [ESC] to exit:");
    EXPECT_GT(count_pixels(result.screen, enhanced_water), 1000u);
    EXPECT_GT(count_pixels(result.screen, enhanced_land), 1000u);
    std::set<std::uint32_t> allowed = enhanced_water;
    allowed.insert(enhanced_land.begin(), enhanced_land.end());
    allowed.insert(0);
    EXPECT_EQ(count_pixels(result.screen, allowed), result.screen.pixels.size());
}

TEST(CragmireRun, StandardPictureHasCyanWaterMagentaLandAndWhitePeaks) {
    // Seven levels from seed 0.5 reach above 750.
    const auto result = run_with("{SPACE}7.5{ENTER}", console::Adapter::cga);
    ASSERT_EQ(result.status, 3);
    EXPECT_EQ(result.mode, console::ScreenMode::cga320);
    ASSERT_EQ(result.screen.width, 320);
    const std::vector<std::string> lines = lines_of(result.text_dump);
    EXPECT_EQ(lines[20].substr(0, 8), "LEVEL 7 ");
    EXPECT_EQ(lines[21].substr(0, 10), "seed = .5 ");
    EXPECT_EQ(lines[23], "SPACE for another, [ESC] to exit:");
    const std::uint32_t cyan = 0x00AAAA, magenta = 0xAA00AA, white = 0xAAAAAA;
    EXPECT_GT(count_pixels(result.screen, {cyan}), 1000u);
    EXPECT_GT(count_pixels(result.screen, {magenta}), 1000u);
    EXPECT_GT(count_pixels(result.screen, {white}), 2000u);  // the labels take about 1500
    EXPECT_EQ(count_pixels(result.screen, {0, cyan, magenta, white}), result.screen.pixels.size());
}

struct DisplayCase {
    console::Adapter adapter;
    std::string answer;
    console::ScreenMode mode;
};

TEST(CragmireRun, DisplayQuestionChoosesTheScreen) {
    // On an EGA either case of Y gives the enhanced screen, while N and Escape give the standard
    // one. The CGA and mono rows have no answer because the question is not asked there; the next
    // key already goes to the levels.
    const DisplayCase cases[] = {
        {console::Adapter::ega, "Y", console::ScreenMode::ega640},
        {console::Adapter::ega, "y", console::ScreenMode::ega640},
        {console::Adapter::ega, "N", console::ScreenMode::cga320},
        {console::Adapter::ega, "{ESC}", console::ScreenMode::cga320},
        {console::Adapter::cga, "", console::ScreenMode::cga320},
        {console::Adapter::mono, "", console::ScreenMode::cga320},
    };
    for (const DisplayCase& c : cases) {
        const auto result = run_with("{SPACE}" + c.answer + "21{ENTER}", c.adapter);
        EXPECT_EQ(result.status, 3) << c.answer;
        EXPECT_EQ(result.mode, c.mode) << c.answer;
    }
}

TEST(CragmireRun, QuestionsAppearInOrderAndLevelsTakeOnlyDigitsOneToSeven) {
    // The first snapshot is taken after Y, before a level is chosen. Of 0, x, 9, Escape and 3 only
    // the 3 is accepted, and Enter alone then asks for a random seed.
    const auto result = run_with("{SPACE}Y{SNAP asked}0x9{ESC}3{SNAP levels}{ENTER}");
    const std::vector<std::string> asked = snapshot_lines(result, "asked");
    EXPECT_EQ(asked[0], "");
    EXPECT_EQ(asked[1],
              "You have an EGA-compatible board AND an EGA-compatible monitor.  This program");
    EXPECT_EQ(asked[2],
              "displays MUCH nicer pictures with such a setup.  Do you wish me to take full");
    EXPECT_EQ(asked[3], "advantage of it? Y");
    EXPECT_EQ(asked[4], "");
    EXPECT_EQ(asked[5], "Number of levels (1-7):");
    // Keys but the digits 1 to 7 are ignored.
    const std::vector<std::string> levels = snapshot_lines(result, "levels");
    EXPECT_EQ(levels[5], "Number of levels (1-7):  3");
    EXPECT_EQ(levels[6], "Seed ('0' or [RETURN] alone for RANDOM seed):  ?");
    EXPECT_EQ(lines_of(result.text_dump)[20].substr(0, 8), "LEVEL 3 ");
}

TEST(CragmireRun, StandardMachineAsksForLevelsFirst) {
    // The snapshot comes before any answer, so the level question on the second row shows that the
    // display question was left out.
    const auto result = run_with("{SPACE}{SNAP asked}1", console::Adapter::cga);
    const std::vector<std::string> asked = snapshot_lines(result, "asked");
    EXPECT_EQ(asked[0], "");
    EXPECT_EQ(asked[1], "Number of levels (1-7):");
}

TEST(CragmireRun, SeedZeroOrEmptyLineTakesARandomSeedBelowTen) {
    for (const std::string& answer : {std::string("0{ENTER}"), std::string("{ENTER}")}) {
        // The prepared 0.25 times 10 gives 2.5, so both answers must end in the same seed.
        const auto result = run_with("{SPACE}N2" + answer, console::Adapter::ega, {0.25f});
        EXPECT_EQ(lines_of(result.text_dump)[21].substr(0, 12), "seed = 2.5  ") << answer;
    }
}

TEST(CragmireRun, NegativeSeedIsKeptAsTyped) {
    const auto result = run_with("{SPACE}N3-7.3{ENTER}");
    EXPECT_EQ(lines_of(result.text_dump)[21].substr(0, 12), "seed =-7.3  ");
}

TEST(CragmireRun, KeyDuringDrawingStopsItAndIsNotUsedAgain) {
    const auto full = run_with("{SPACE}Y72.71828{ENTER}");
    // The space arrives 0.2 s into a drawing of about 2.5 s of key polls.
    const auto stopped = run_with("{SPACE}Y72.71828{ENTER}{WAIT 200}{SPACE}");
    ASSERT_EQ(full.status, 3);
    ASSERT_EQ(stopped.status, 3);
    EXPECT_EQ(stopped.mode, console::ScreenMode::ega640);  // still at the final prompt
    const std::vector<std::string> lines = lines_of(stopped.text_dump);
    EXPECT_EQ(lines[23], "SPACE for another, [ESC] to exit:");
    // Code 32 is the space. It is the last key read, yet the run still sits at the final prompt,
    // so the drawing consumed it; left unread, it would have answered the prompt and switched back
    // to text mode.
    EXPECT_EQ(stopped.events("key").back(), "key 32 57");
    EXPECT_LT(plot_time_s(lines), plot_time_s(lines_of(full.text_dump)));
    EXPECT_LT(count_lit_pixels(stopped.screen) * 2, count_lit_pixels(full.screen));
}

// The screen at the final prompt without the plot time row (rows 176 to 183
// of 320 x 200), whose time may differ by a tick from run to run.
std::vector<std::uint32_t> picture_without_plot_time(const console::Frame& frame) {
    // Text row 23 with characters eight pixels high starts at 22 * 8 = 176.
    constexpr int plot_time_first_row = 176;
    constexpr int plot_time_last_row = 183;
    std::vector<std::uint32_t> pixels = frame.pixels;
    std::fill(pixels.begin() + plot_time_first_row * frame.width,
              pixels.begin() + (plot_time_last_row + 1) * frame.width, 0);
    return pixels;
}

TEST(CragmireRun, SameLevelsAndSeedDrawTheSamePictureAgain) {
    // A picture of seven levels before writes the cell of the far corner
    // (64, 0) of six levels as an ordinary midpoint.
    const auto alone = run_with("{SPACE}62.5{ENTER}", console::Adapter::cga);
    const auto after_more_levels =
        run_with("{SPACE}71.5{ENTER}{SPACE}62.5{ENTER}", console::Adapter::cga);
    ASSERT_EQ(alone.status, 3);
    ASSERT_EQ(after_more_levels.status, 3);
    // The modes are cga320, text80 and cga320 again; fewer would mean that the second picture was
    // not reached and the comparison below used the wrong screen.
    ASSERT_EQ(after_more_levels.events("mode").size(), 3u);  // at the second final prompt
    ASSERT_EQ(alone.screen.width, 320);
    ASSERT_EQ(after_more_levels.screen.width, 320);
    EXPECT_EQ(picture_without_plot_time(alone.screen),
              picture_without_plot_time(after_more_levels.screen));
}

TEST(CragmireRun, EscapeAtTheFinalPromptStartsTheMenuAnyOtherKeyAnotherPicture) {
    // Two pictures: two levels with seed 5, enhanced, then three levels with seed 1, standard.
    // Space at the first final prompt leads to the second picture, and Escape there ends the run.
    const auto result = run_with("{SPACE}Y25{ENTER}{SPACE}N31{ENTER}{ESC}");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.mode, console::ScreenMode::text80);
    // Each picture enters its graphics mode and returns to text after the final key. The title
    // logs no mode change, so nothing comes before ega640.
    const std::vector<std::string> expected = {"mode ega640", "mode text80", "mode cga320",
                                               "mode text80"};
    EXPECT_EQ(result.events("mode"), expected);
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});
}

}  // namespace
}  // namespace cragmire
