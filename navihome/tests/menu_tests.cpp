// The menu run headless, with a PATH that holds stand-ins for some programs.
#include <testing/headless_run.h>
#include "navihome.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace navihome {
namespace {

namespace fs = std::filesystem;

constexpr console::ProgramInfo info{"navihome", "Pellanorvixam", "The menu"};
const std::vector<std::string> all_programs{"quibblo", "ledgerly", "cragmire", "trotwell",
                                            "glyphory"};

// Screen colours as 0xRRGGBB with a zero top byte, the form in which the frame's pixels are
// compared.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t cyan = 0x00AAAA;
constexpr std::uint32_t dark_grey = 0x555555;
constexpr std::uint32_t white = 0xFFFFFF;

// PATH points at a directory of executable stand-ins for the programs given,
// so that the menu finds exactly those (the test's own directory in the
// build tree holds no program). PATH comes back as it was.
class InstalledPrograms {
public:
    explicit InstalledPrograms(const std::vector<std::string>& programs) {
        static int counter = 0;
        // The process id keeps test processes running at once apart, and the counter does so for
        // objects within one process.
        dir_ = fs::temp_directory_path() /
               ("navihome-path-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const std::string& program : programs) {
            std::ofstream(dir_ / program) << "#!/bin/sh\n";
            // A newly written file has no execute permission, so it is added here; the stream
            // above is a temporary and has already closed the file.
            fs::permissions(dir_ / program, fs::perms::owner_all);
        }
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* path = std::getenv("PATH")) {
            saved_path_ = path;
        }
        ::setenv("PATH", dir_.c_str(), 1);
    }
    // Restores PATH before removing the directory, so that PATH does not name a missing one in
    // between.
    ~InstalledPrograms() {
        if (saved_path_) {
            ::setenv("PATH", saved_path_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        fs::remove_all(dir_);
    }
    // A copy would restore PATH and remove the directory a second time, perhaps while the first
    // object is still in use.
    InstalledPrograms(const InstalledPrograms&) = delete;
    InstalledPrograms& operator=(const InstalledPrograms&) = delete;

private:
    fs::path dir_;
    // Empty when PATH was not set at all, which the destructor treats differently from a PATH set
    // to an empty text.
    std::optional<std::string> saved_path_;
};

console::testing::RunResult run_menu(const std::vector<std::string>& installed,
                                     const std::string& keys) {
    const InstalledPrograms programs(installed);
    console::testing::RunOptions options;
    options.keys = keys;
    return console::testing::run_headless(info, navihome::run, options);
}

// The colours of the pixels of a run of text cells (rows and columns from 1).
std::set<std::uint32_t> cell_colours(const console::Frame& screen, int row, int column,
                                     int length) {
    const int cell_width = screen.width / 80;
    const int cell_height = screen.height / 25;
    // A set drops the counts and positions, so a text in one colour on one background gives two
    // members whatever its letters look like.
    std::set<std::uint32_t> colours;
    for (int y = (row - 1) * cell_height; y < row * cell_height; ++y) {
        for (int x = (column - 1) * cell_width; x < (column - 1 + length) * cell_width; ++x) {
            colours.insert(screen.pixels[static_cast<std::size_t>(y * screen.width + x)]);
        }
    }
    return colours;
}

// The row of entry 1 to 5 and the column of its title.
int entry_row(int number) {
    // Entries stand on every second row: 9, 11, 13, 15 and 17.
    return 9 + 2 * (number - 1);
}
constexpr int title_column = 10;

// One script of keys and the single start event it must lead to; name becomes the last part of the
// test's name.
struct ChoiceCase {
    const char* name;
    const char* keys;
    const char* start;
};

// Found by GoogleTest through the type's namespace, so that a failure shows the keys instead of
// the struct's raw bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* out) {
    *out << choice.keys;
}

class MenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoice, StartsTheChosenProgramInItsPlace) {
    const ChoiceCase& choice = GetParam();
    const auto result = run_menu(all_programs, choice.keys);
    EXPECT_EQ(result.status, 0);
    // Comparing the whole list also proves that nothing else was started.
    EXPECT_EQ(result.events("start"), std::vector<std::string>{choice.start});
}

// In the cases for entry 5, the keys after the choice answer the library question: DOGX, a
// backspace and S make DOGS. UpWrapsToTheLast needs two ENTERs, the first to choose entry 5 and
// the second to give the empty answer. In OtherKeysAreIgnored, x, 9, LEFT, F1 and 0 leave the bar
// on entry 1, so one DOWN reaches entry 2. ArrowsThenNumber has the bar on entry 5 when 1 is
// pressed, which shows that a number does not depend on the bar.
INSTANTIATE_TEST_SUITE_P(
    ByNumberAndByArrows, MenuChoice,
    ::testing::Values(
        ChoiceCase{"Number1", "1", "start quibblo"}, ChoiceCase{"Number2", "2", "start ledgerly"},
        ChoiceCase{"Number3", "3", "start cragmire"}, ChoiceCase{"Number4", "4", "start trotwell"},
        ChoiceCase{"Number5EmptyAnswer", "5{ENTER}", "start glyphory SAMPLE"},
        ChoiceCase{"Number5TypedLibrary", "5CATS{ENTER}", "start glyphory CATS"},
        ChoiceCase{"Number5BlanksAreEmpty", "5   {ENTER}", "start glyphory SAMPLE"},
        ChoiceCase{"Number5EditedAnswer", "5DOGX{BS}S{ENTER}", "start glyphory DOGS"},
        ChoiceCase{"EnterOnTheFirst", "{ENTER}", "start quibblo"},
        ChoiceCase{"DownTwice", "{DOWN}{DOWN}{ENTER}", "start cragmire"},
        ChoiceCase{"DownAndUp", "{DOWN}{DOWN}{DOWN}{UP}{ENTER}", "start cragmire"},
        ChoiceCase{"UpWrapsToTheLast", "{UP}{ENTER}{ENTER}", "start glyphory SAMPLE"},
        ChoiceCase{"DownWrapsToTheFirst", "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "start quibblo"},
        ChoiceCase{"OtherKeysAreIgnored", "x9{LEFT}{F1}0{DOWN}{ENTER}", "start ledgerly"},
        ChoiceCase{"ArrowsThenNumber", "{DOWN}{DOWN}{DOWN}{DOWN}1", "start quibblo"}),
    [](const auto& info) { return std::string(info.param.name); });

// The DOWN first shows that a moved bar alone starts nothing.
TEST(Menu, EscapeEndsWithStatusZeroAndStartsNothing) {
    const auto result = run_menu(all_programs, "{DOWN}{ESC}");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.events("start").empty());
    EXPECT_EQ(result.events("exit"), std::vector<std::string>{"exit 0"});
}

TEST(Menu, ShowsTheMagazineAndEveryProgramWithItsNumber) {
    const auto result = run_menu(all_programs, "{ESC}");
    EXPECT_EQ(result.mode, console::ScreenMode::text80);
    EXPECT_NE(result.text_dump.find("Pellanorvixam"), std::string::npos);
    const std::vector<std::pair<const char*, const char*>> lines{
        {"1  LEXORAMA", "A word-puzzle game for 1 to 4 players"},
        {"2  LEDGERSCOPE", "Household finances forecast to 50 years"},
        {"3  Cragscape", "Fractal landscapes grown from a seed"},
        {"4  Z44 Sampler", "A trotting horse and the Z44 order form"},
        {"5  Glyphorama", "Clip-art library viewer, nine to a page"}};
    for (const auto& [entry, description] : lines) {
        const std::size_t at = result.text_dump.find(entry);
        // Stops the test here when the entry is missing, as substr would throw for a start of
        // npos.
        ASSERT_NE(at, std::string::npos) << entry;
        const std::size_t line_end = result.text_dump.find('\n', at);
        // Searches only up to the end of the entry's line, so a description shown beside another
        // program does not count.
        EXPECT_NE(result.text_dump.substr(at, line_end - at).find(description), std::string::npos)
            << entry;
    }
    EXPECT_EQ(result.text_dump.find("not installed"), std::string::npos);
}

// Pressing 2 must give one beep and a notice and leave the menu running, which the ESC after it
// then ends.
TEST(Menu, AbsentProgramIsDimmedAndCannotBeChosenByNumber) {
    const auto result = run_menu({"quibblo", "glyphory"}, "2{ESC}");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.events("start").empty());
    EXPECT_EQ(result.events("bell").size(), 1u);
    EXPECT_NE(result.text_dump.find("LEDGERSCOPE is not built or installed"), std::string::npos);

    // Entry 1 is highlighted (black on cyan), 5 is white, the absent ones grey.
    const std::set<std::uint32_t> highlighted{black, cyan}, present{black, white},
        dimmed{black, dark_grey};
    const std::vector<std::set<std::uint32_t>> expected{highlighted, dimmed, dimmed, dimmed,
                                                        present};
    for (int number = 1; number <= 5; ++number) {
        // Eight cells fit inside the shortest title, LEXORAMA, so the sample does not run past the
        // text of any entry.
        EXPECT_EQ(cell_colours(result.screen, entry_row(number), title_column, 8),
                  expected[number - 1])
            << number;
    }
    // The refused entry still shows its own title and description; the notice does not overwrite
    // its row.
    EXPECT_NE(result.text_dump.find("LEDGERSCOPE  Household finances forecast to 50 years"),
              std::string::npos);
}

// With only entries 2 and 4 present, the bar starts on 2. DOWN passes 3 and stops on 4; the first
// UP passes 1 and 5 and stops on 4, the second passes 3 and returns to 2. With a single program
// present, the arrows leave the bar where it is.
TEST(Menu, ArrowsSkipAbsentProgramsAndEnterStartsOnlyPresentOnes) {
    const auto down = run_menu({"ledgerly", "trotwell"}, "{DOWN}{ENTER}");
    EXPECT_EQ(down.events("start"), std::vector<std::string>{"start trotwell"});
    const auto up = run_menu({"ledgerly", "trotwell"}, "{UP}{UP}{ENTER}");
    EXPECT_EQ(up.events("start"), std::vector<std::string>{"start ledgerly"});
    const auto first = run_menu({"cragmire"}, "{DOWN}{UP}{ENTER}");
    EXPECT_EQ(first.events("start"), std::vector<std::string>{"start cragmire"});
}

TEST(Menu, NothingInstalledLetsNothingBeChosen) {
    const auto result = run_menu({}, "{ENTER}{DOWN}{ENTER}12345{ESC}");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.events("start").empty());
    // The two ENTERs and the five numbers beep once each; DOWN is silent when there is no bar.
    EXPECT_EQ(result.events("bell").size(), 7u);
    // Entry 1 is dimmed and not highlighted, so no bar was drawn.
    const auto colours = cell_colours(result.screen, entry_row(1), title_column, 8);
    EXPECT_EQ(colours, (std::set<std::uint32_t>{black, dark_grey}));
}

TEST(Menu, WaitsForKeysWithoutEnding) {
    const auto result = run_menu(all_programs, "{DOWN}");
    EXPECT_EQ(result.status, 3);  // the script ran out while the menu waited
    EXPECT_TRUE(result.events("start").empty());
}

// Back from a program it started, in the same session, the menu has its bar
// on that program: ENTER starts it again.
TEST(Menu, ComesBackWithTheBarOnTheProgramItLastStarted) {
    // Built-in stand-ins only, so that no start replaces the test's process:
    // the landscapes go straight back to the menu, the word game ends.
    const InstalledPrograms programs({});
    static const console::BuiltInProgram built_in[] = {
        console::ConsoleProgram{info, navihome::run},
        console::ConsoleProgram{
            {"cragmire", "Cragscape", "A stand-in"},
            [](console::Console& console) { console.start_program("NAVIHOME"); }},
        console::ConsoleProgram{{"quibblo", "LEXORAMA", "A stand-in"},
                                [](console::Console& console) { console.end(); }}};
    console::testing::RunOptions options;
    options.built_in = built_in;
    // The 3 starts the landscapes, which return to the menu; ENTER starts them again from the bar,
    // and ESC ends the menu after the second return. That makes the four start events expected
    // below.
    options.keys = "3{ENTER}{ESC}";
    EXPECT_EQ(console::testing::run_headless(info, navihome::run, options).events("start"),
              (std::vector<std::string>{"start cragmire", "start NAVIHOME", "start cragmire",
                                        "start NAVIHOME"}));
    // At the session's first start the bar is on the first entry.
    options.keys = "{ENTER}";
    // A new run does not remember the landscapes from the run before.
    EXPECT_EQ(console::testing::run_headless(info, navihome::run, options).events("start"),
              std::vector<std::string>{"start quibblo"});
}

}  // namespace
}  // namespace navihome
