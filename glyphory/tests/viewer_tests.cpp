// The viewer run headless on small libraries written by the tests.
#include <testing/headless_run.h>
#include "glyphory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace glyphory {
namespace {

namespace fs = std::filesystem;

constexpr console::ProgramInfo info{"glyphory", "Glyphorama", "The clip-art viewer"};
constexpr std::uint32_t black = 0x000000;
// White here is the light grey 0xAAAAAA, not 0xFFFFFF; pixels are compared exactly.
constexpr std::uint32_t white = 0xAAAAAA;

// A graphic of its own for every k, so that each field shows which one it is.
std::vector<std::uint8_t> graphic(int k) {
    // 572 bytes are 52 rows of 11. The first byte is k * 71 modulo 256, which already differs for
    // every k the tests use, and the row term makes the patterns drift apart further down.
    std::vector<std::uint8_t> bytes(572);
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        bytes[j] = static_cast<std::uint8_t>(j * 29 + k * 71 + (j / 11) * k);
    }
    return bytes;
}

// Name records have a fixed 16 bytes and no terminator: "GRAPHIC 1" gets seven blanks, and a
// longer name loses its tail.
std::string name_record(const std::string& name) {
    std::string record = name.substr(0, 16);
    record.resize(16, ' ');
    return record;
}

// A directory of its own holding library files, removed with the fixture.
class LibraryDir {
public:
    LibraryDir() {
        static int counter = 0;
        // The process id keeps parallel test processes apart, the counter the fixtures within one
        // process.
        path_ = fs::temp_directory_path() /
                ("glyphory-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left files behind, and they would be taken
        // for part of this library.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~LibraryDir() { fs::remove_all(path_); }

    void write(const std::string& file, const std::string& bytes) const {
        // A library name may have a directory part, as in "Art/Cats", and opening the file does
        // not create that directory.
        fs::create_directories((path_ / file).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the viewer reads it.
        std::ofstream(path_ / file, std::ios::binary) << bytes;
    }
    // The names k = 1 to count, "GRAPHIC k", and the graphics of the first
    // graphic_count of them.
    void write_library(const std::string& base, int count, int graphic_count) const {
        std::string names;
        std::string graphics;
        for (int k = 1; k <= count; ++k) {
            names += name_record("GRAPHIC " + std::to_string(k));
        }
        for (int k = 1; k <= graphic_count; ++k) {
            const std::vector<std::uint8_t> bytes = graphic(k);
            graphics.append(bytes.begin(), bytes.end());
        }
        write(base + ".nam", names);
        write(base + ".dat", graphics);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Passes the library name as the sole argument and the fixture's directory as the place to look
// for it. When the scripted keys run out while the program waits for one, the run ends with status
// 3; the tests use this to inspect a page that is still on the screen.
console::testing::RunResult run_on(console::ProgramRun program, const LibraryDir& dir,
                                   const std::string& library, const std::string& keys) {
    console::testing::RunOptions options;
    options.arguments = {library};
    options.data_dirs = {dir.path().string()};
    options.keys = keys;
    return console::testing::run_headless(info, program, options);
}

// The whole program, which ends by starting the menu.
console::testing::RunResult view(const LibraryDir& dir, const std::string& library,
                                 const std::string& keys) {
    return run_on(glyphory::run, dir, library, keys);
}

// The viewing alone, which leaves the graphics screen to look at.
console::testing::RunResult view_only(const LibraryDir& dir, const std::string& library,
                                      const std::string& keys) {
    return run_on(glyphory::view_library, dir, library, keys);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        result.push_back(line);
    }
    // The dump may stop before the last row, so it is filled up to 25 rows and tests can index any
    // of them. Index 0 is text row 1.
    result.resize(25);
    return result;
}

// The library line as it reads once the prompt stands at column 25.
std::string with_prompt(std::string line) {
    // Columns count from 1, so 24 characters stand before the prompt: "P G PAGES  10 images" has
    // 20 and gets four blanks.
    line.resize(24, ' ');
    return line + "Press a key.";
}

std::uint32_t pixel(const console::testing::RunResult& result, int x, int y) {
    return result.screen.pixels[static_cast<std::size_t>(y * result.screen.width + x)];
}

// Ink black on a white field, pixel for pixel.
void expect_graphic_at(const console::testing::RunResult& result,
                       const std::vector<std::uint8_t>& bytes, int x, int y) {
    // The leftmost pixel is the highest bit: column 10 is bit 5 of the row's second byte. A failed
    // ASSERT leaves only this helper, so the first wrong pixel is reported and the calling test
    // goes on.
    for (int r = 0; r < 52; ++r) {
        for (int c = 0; c < 88; ++c) {
            const bool ink = bytes[static_cast<std::size_t>(r * 11 + c / 8)] >> (7 - c % 8) & 1;
            ASSERT_EQ(pixel(result, x + c, y + r), ink ? black : white)
                << "field at " << x << "," << y << " row " << r << " column " << c;
        }
    }
}

// Both corners belong to the area, so 319,199 is the last pixel of a 320 by 200 screen.
bool all_black(const console::testing::RunResult& result, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (pixel(result, x, y) != black) {
                return false;
            }
        }
    }
    return true;
}

// Requires exactly one start event, so a second start or another program fails as well as a
// nonzero status.
bool started_menu(const console::testing::RunResult& result) {
    const std::vector<std::string> starts = result.events("start");
    return result.status == 0 && starts.size() == 1 && starts[0] == "start navihome";
}

TEST(Viewer, FirstPageShowsTitlesLibraryLineNineGraphicsCaptionsAndPrompt) {
    LibraryDir dir;
    dir.write_library("PAGES", 10, 10);
    const auto result = view(dir, "pages", "");
    ASSERT_EQ(result.status, 3);  // waiting at the page pause
    ASSERT_EQ(result.mode, console::ScreenMode::cga320);
    const std::vector<std::string> text = lines(result.text_dump);
    EXPECT_EQ(text[0], with_prompt("P G PAGES  10 images"));
    const std::string across = "Pellanorvixam's";
    const std::string down = "Glyphorama";
    // Both titles run downwards, one letter a row, in columns 1 and 3. The loop skips index 0
    // because their first letters, P and G, were checked there as the beginning of the library
    // line.
    for (std::size_t row = 1; row < across.size(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_GE(text[row].size(), 1u);
        EXPECT_EQ(text[row][0], across[row]);
        if (row < down.size()) {
            EXPECT_EQ(text[row][2], down[row]);
        }
    }
    const int xs[] = {32, 128, 224};
    const int ys[] = {17, 81, 145};
    const int caption_rows[] = {2, 10, 18};
    const int caption_columns[] = {5, 17, 29};
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        // Graphic 5 is slot 4, so slot % 3 = 1 and slot / 3 = 1 put it at x = 128, y = 81, with
        // its caption in row 10 from column 17.
        const int slot = k - 1;
        expect_graphic_at(result, graphic(k), xs[slot % 3], ys[slot / 3]);
        const std::string& row = text[static_cast<std::size_t>(caption_rows[slot / 3] - 1)];
        const std::string caption = "GRAPHIC " + std::to_string(k);
        const std::size_t at = static_cast<std::size_t>(caption_columns[slot % 3] - 1);
        EXPECT_EQ(row.substr(at, caption.size()), caption);
        // The caption must end here; otherwise "GRAPHIC 1" would also match where "GRAPHIC 10"
        // stands.
        EXPECT_TRUE(row.size() == at + caption.size() || row[at + caption.size()] == ' ') << row;
    }
}

TEST(Viewer, SecondPageOfTenShowsTheTenthAloneAfterTheClear) {
    LibraryDir dir;
    dir.write_library("PAGES", 10, 10);
    const auto result = view(dir, "PAGES", "x");
    ASSERT_EQ(result.status, 3);  // waiting at the end of the library
    const std::vector<std::string> text = lines(result.text_dump);
    EXPECT_EQ(text[0], with_prompt("P G PAGES  10 images"));
    // The e and l are the second letters of the two titles, which the clear between pages has to
    // leave standing.
    EXPECT_EQ(text[1], "e l GRAPHIC 10");
    expect_graphic_at(result, graphic(10), 32, 17);
    // Everything right of and below the tenth field is cleared.
    EXPECT_TRUE(all_black(result, 120, 8, 319, 199));
    // The field ends at x = 32 + 88 - 1 = 119 and y = 17 + 52 - 1 = 68. The check to its right
    // starts at y = 8 because the top text row keeps the library line and the prompt.
    EXPECT_TRUE(all_black(result, 32, 69, 319, 199));
    // Text rows 3 to 9 hold the tenth field in columns 5 to 15, the rest
    // only the titles.
    for (std::size_t row = 2; row < text.size(); ++row) {
        EXPECT_LE(text[row].size(), row < 9 ? 15u : 3u) << text[row];
    }
}

TEST(Viewer, TenGraphicsAskTwiceThenStartTheMenuInTextMode) {
    LibraryDir dir;
    dir.write_library("PAGES", 10, 10);
    // The first key turns the full page, the second ends the page holding the tenth graphic.
    const auto result = view(dir, "PAGES", "xy");
    EXPECT_TRUE(started_menu(result)) << result.trace;
    EXPECT_EQ(result.events("key").size(), 2u);
    EXPECT_EQ(result.mode, console::ScreenMode::text40);
}

TEST(Viewer, NineGraphicsAskOnceAndLeaveWithoutASecondPrompt) {
    LibraryDir dir;
    dir.write_library("NINE", 9, 9);
    // The snapshot is taken at the pause, before x is sent, because the finished run no longer
    // shows the page. A last page that is exactly full must not be followed by an empty one with a
    // pause of its own.
    const auto result = view(dir, "NINE", "{SNAP paused}x");
    EXPECT_TRUE(started_menu(result)) << result.trace;
    EXPECT_EQ(result.events("key").size(), 1u);
    std::ifstream paused(result.dir / "paused.txt");
    std::string first_row;
    std::getline(paused, first_row);
    EXPECT_EQ(first_row, with_prompt("P G NINE  9 images"));
}

TEST(Viewer, EscapeAtAPagePauseLeavesAtOnce) {
    LibraryDir dir;
    dir.write_library("MANY", 20, 20);
    const auto result = view(dir, "MANY", "{ESC}");
    EXPECT_TRUE(started_menu(result)) << result.trace;
    // Twenty graphics fill three pages, so a single key event proves that no later pause was
    // reached. 27 is the code of Escape.
    EXPECT_EQ(result.events("key"), std::vector<std::string>{"key 27 1"});
}

TEST(Viewer, AnyKeyEndsTheLastIncompletePageEscapeIncluded) {
    LibraryDir dir;
    dir.write_library("FOUR", 4, 4);
    // Escape matters at a pause between pages; on the last page it must act like the other keys,
    // with one key event each time.
    for (const std::string keys : {"{ESC}", "{ENTER}", "q"}) {
        SCOPED_TRACE(keys);
        const auto result = view(dir, "FOUR", keys);
        EXPECT_TRUE(started_menu(result)) << result.trace;
        EXPECT_EQ(result.events("key").size(), 1u);
    }
}

TEST(Viewer, NameLongerThanElevenIsCut) {
    LibraryDir dir;
    // The first record uses all 16 bytes, so no blank ends the name. Its eleven letters fill
    // columns 5 to 15, leaving one blank before the next caption at column 17.
    dir.write("LONG.nam", "ABCDEFGHIJKLMNOP" + name_record("SHORT"));
    const std::vector<std::uint8_t> one = graphic(1);
    dir.write("LONG.dat",
              std::string(one.begin(), one.end()) + std::string(one.begin(), one.end()));
    const auto result = view(dir, "LONG", "");
    const std::vector<std::string> text = lines(result.text_dump);
    EXPECT_EQ(text[1], "e l ABCDEFGHIJK SHORT");
}

TEST(Viewer, CountIsTheNameFileLengthOverSixteenRounded) {
    struct Case {
        std::size_t bytes;
        std::string line;
    };
    // 7 / 16 rounds down to 0, 55 / 16 = 3.44 to 3 and 193 / 16 = 12.06 to 12, while 57 / 16 =
    // 3.56 rounds up to 4. With no images there is nothing to wait for, so those lines carry no
    // prompt.
    const Case cases[] = {
        {0, "P G ODD  0 images"},
        {7, "P G ODD  0 images"},
        {16 * 3 + 7, with_prompt("P G ODD  3 images")},
        {16 * 3 + 9, with_prompt("P G ODD  4 images")},
        {16 * 12, with_prompt("P G ODD  12 images")},
        {16 * 12 + 1, with_prompt("P G ODD  12 images")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        LibraryDir dir;
        dir.write("ODD.NAM", std::string(c.bytes, 'N'));
        dir.write("ODD.DAT", "");
        // Without images the whole program would go straight on to the menu, so only the viewing
        // is run and the library line stays readable.
        const auto result = view_only(dir, "ODD", "");
        EXPECT_EQ(lines(result.text_dump)[0], c.line);
    }
}

TEST(Viewer, MissingLibraryShowsNoImagesCreatesNothingAndReturns) {
    LibraryDir dir;
    const auto shown = view_only(dir, "NOSUCH", "");
    // Status 0 rather than 3 shows that the viewer returned by itself without waiting for a key.
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(lines(shown.text_dump)[0], "P G NOSUCH  0 images");

    const auto result = view(dir, "NOSUCH", "");
    EXPECT_TRUE(started_menu(result)) << result.trace;
    EXPECT_TRUE(result.events("key").empty());
    // Opening a missing file must not create it. The data directory has to stay empty; the run's
    // own directory may hold other output, so it is searched for the library's name instead.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    for (const auto& entry : fs::directory_iterator(result.dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("NOSUCH"), std::string::npos) << name;
    }
}

TEST(Viewer, GraphicsMissingFromAShortGraphicFileShowAsWhiteFields) {
    LibraryDir dir;
    dir.write_library("SHORT", 3, 1);
    const auto result = view(dir, "SHORT", "");
    ASSERT_EQ(result.status, 3);
    expect_graphic_at(result, graphic(1), 32, 17);
    // Zero bits are white, so a graphic beyond the end of the file shows as a white field,
    // distinct from the black of the cleared screen. The count comes from the names, so all three
    // captions still appear.
    expect_graphic_at(result, std::vector<std::uint8_t>(572, 0), 128, 17);
    expect_graphic_at(result, std::vector<std::uint8_t>(572, 0), 224, 17);
    EXPECT_EQ(lines(result.text_dump)[1], "e l GRAPHIC 1   GRAPHIC 2   GRAPHIC 3");
}

TEST(Viewer, LibraryNameWithADirectoryPartIsFoundIgnoringCase) {
    LibraryDir dir;
    // The files are written in mixed case and asked for in lower case, while the library line
    // shows the name in capitals.
    dir.write_library("Art/Cats", 2, 2);
    const auto result = view(dir, "art/cats", "");
    ASSERT_EQ(result.status, 3);
    EXPECT_EQ(lines(result.text_dump)[0], with_prompt("P G ART/CATS  2 images"));
    expect_graphic_at(result, graphic(2), 128, 17);
}

}  // namespace
}  // namespace glyphory
