// The whole sampler run headless: its screen, its error reports and its exit.
#include "error_codes.h"
#include "picture_builder.h"
#include "sampler_runs.h"
#include "screen_text.h"

#include <gtest/gtest.h>

namespace trotwell {
namespace {

using testing::run_on_machine;
using testing::TestDir;

// Colour numbers of frame n (1-based) of a picture file at pixel (x, y).
int frame_colour(const std::vector<std::uint8_t>& file, int n, int x, int y) {
    // Joins two bytes low byte first, so bytes 1A 00 read as 26; the shift binds tighter than the
    // or.
    const auto word = [&file](std::size_t at) { return file[at] | file[at + 1] << 8; };
    // The word at offset 11 says where the first frame begins. The frames lie end to end, and each
    // holds its own length in bytes at its offset 6, so frame n is reached by adding the lengths
    // of the n - 1 before it. For n = 1 the loop does not run.
    std::size_t start = word(11);
    for (int k = 1; k < n; ++k) {
        start += word(start + 6);
    }
    // A frame gives its row length in 16-bit words: 24 words make 48 bytes, or 192 pixels at four
    // to a byte.
    const std::size_t row_bytes = 2u * word(start + 4);
    // The pixels follow a 10-byte frame header, row after row from the top, without the split into
    // even and odd lines that mode 4 screen memory has.
    const std::uint8_t byte = file[start + 10 + y * row_bytes + x / 4];
    // The leftmost pixel is in the top two bits. For x = 5 the byte is the second of the row and
    // the shift is 4.
    return byte >> (6 - 2 * (x % 4)) & 3;
}

TEST(SamplerRun, ShowsTheHelpLinesAndEndsWithEscape) {
    // The wait before the snapshot gives the sampler time to draw its screen, and ESC then ends
    // the run.
    const auto run = run_on_machine("{WAIT 500}{SNAP playing}{WAIT 100}{ESC}", {}, {"playing"});
    EXPECT_EQ(run.result.status, 0);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(run.row("playing", help_first_row + r), help_lines[r]);
    }
    EXPECT_EQ(run.row("playing", message_row), "");
    // Mode 4 while it runs; the mode it found at the end.
    EXPECT_EQ(run.result.events("mode"), (std::vector<std::string>{"mode cga320", "mode text80"}));
    EXPECT_EQ(run.result.mode, console::ScreenMode::text80);
    // The fast timer at its first tick, the standard rate again at the end.
    const auto timer = run.result.events("timer");
    // An ASSERT, since the two checks below index into the list. On the PC's timer a divisor of 0
    // counts as 65536, so 2048 ticks 32 times as fast as the standard rate.
    ASSERT_EQ(timer.size(), 3u);
    EXPECT_EQ(timer[1], "timer 2048");
    EXPECT_EQ(timer.back(), "timer 0");
}

// The timer starts at the standard rate and goes fast from its first tick
// on, 54.9 ms after start-up: the first frame stays 54.9 ms and 28 fast
// ticks, about 103 ms. Snapshots every millisecond find the change.
TEST(SamplerRun, TheFirstFrameLastsOneStandardTickAnd28FastOnes) {
    constexpr int snaps = 140;
    std::string keys;
    std::vector<std::string> names;
    for (int ms = 1; ms <= snaps; ++ms) {
        names.push_back("s" + std::to_string(ms));
        keys += "{WAIT 1}{SNAP " + names.back() + "}";
    }
    const auto run = run_on_machine(keys + "{WAIT 1}{ESC}", {}, names);
    ASSERT_EQ(run.result.status, 0);
    const auto screen = [&run](int ms) { return run.pictures.at("s" + std::to_string(ms)); };
    int changed = 0;
    for (int ms = 2; ms <= snaps && changed == 0; ++ms) {
        if (screen(ms) != screen(ms - 1)) {
            changed = ms;
        }
    }
    const double first_frame_ms = (65536 + 28 * 2048) / 1193182.0 * 1000;
    EXPECT_NEAR(changed, first_frame_ms, 1.5);
}

TEST(SamplerRun, StartedInMode4LeavesTheScreenAndShowsTheHorseAt96By36) {
    console::testing::RunOptions options;
    options.prepare = testing::start_in_mode_4;
    const auto run = run_on_machine("{WAIT 700}{ESC}", options);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.mode, console::ScreenMode::cga320);
    EXPECT_TRUE(run.result.events("mode").empty()) << "the sampler set no mode";
    const console::Frame& screen = run.result.screen;
    // What was there stays, in the palette that was chosen.
    EXPECT_EQ(testing::palette1_colour(screen, 0, 0), 2);
    EXPECT_EQ(testing::palette1_colour(screen, 319, 100), 1);
    EXPECT_EQ(testing::text_row(run.result.text_dump, 22), help_lines[4]);
    // The last frame stays on the screen: one of the shipped frames, pixel
    // for pixel, with its top-left corner at (96, 36).
    const std::vector<std::uint8_t> picture = testing::shipped_picture();
    // Makes sure that the count at byte 8 and the offset at bytes 11 and 12 are there to read.
    ASSERT_GT(picture.size(), 26u);
    int matching = 0;
    for (int n = 1; n <= picture[8]; ++n) {
        bool same = true;
        // Both loops stop at the first pixel that differs, so a frame that is not on the screen
        // costs little.
        for (int y = 0; y < 108 && same; ++y) {
            for (int x = 0; x < 192 && same; ++x) {
                // Frame pixel (0, 0) is screen pixel (96, 36) and (191, 107) is (287, 143). A
                // screen colour outside palette 1 reads as -1 and matches nothing.
                same = testing::palette1_colour(screen, 96 + x, 36 + y) ==
                       frame_colour(picture, n, x, y);
            }
        }
        matching += same ? 1 : 0;
    }
    // No match would mean a frame that is misplaced or half drawn; two would mean that the file
    // holds the same frame twice.
    EXPECT_EQ(matching, 1);
    // Columns 95 and 288 are the first on either side of the picture's 96 to 287, and must stay
    // black.
    EXPECT_EQ(testing::palette1_colour(screen, 95, 100), 0);
    EXPECT_EQ(testing::palette1_colour(screen, 288, 100), 0);
}

TEST(SamplerRun, ErrorCodesShowOnRow23AndEndWithExitCode1) {
    TestDir too_many;
    too_many.write("TROTWELL.PIC",
                   testing::picture_bytes({.frames = std::vector<testing::TestFrame>(27)}));
    TestDir too_wide;
    too_wide.write("TROTWELL.PIC",
                   testing::picture_bytes({.frames = {testing::TestFrame{.row_words = 41}}}));
    const struct {
        std::string name;
        std::function<void(console::DosSetup&)> dos;
        const TestDir* data;
        std::string keys;
        std::vector<std::string> rows;  // row 23 at each report
        bool help;
    } cases[] = {
        {"DOS 1",
         [](console::DosSetup& dos) { dos.major_version = 1; },
         nullptr,
         "{SNAP r0}x",
         {" 32765"},
         false},
        {"no memory block",
         [](console::DosSetup& dos) { dos.program_block_end = dos.program_segment; },
         nullptr,
         "{SNAP r0}x",
         {" 32766"},
         false},
        {"block not shrunk",
         [](console::DosSetup& dos) { dos.refuse_resize = true; },
         nullptr,
         "{SNAP r0}x",
         {" 32767"},
         false},
        {"no buffer",
         [](console::DosSetup& dos) { dos.refuse_allocate = true; },
         nullptr,
         "{SNAP r0}x{SNAP r1}y",
         {"  8431", "  8566"},
         true},
        // Reported at exit: the screen, started in mode 4, keeps the code.
        {"buffer not released",
         [](console::DosSetup& dos) { dos.refuse_release = true; },
         nullptr,
         "{WAIT 200}{ESC}x",
         {"  8201"},
         true},
        {"27 frames", [](console::DosSetup&) {}, &too_many, "{SNAP r0}x", {"  8999"}, true},
        {"row too wide", [](console::DosSetup&) {}, &too_wide, "{SNAP r0}x", {"  7320"}, true},
    };
    for (const auto& c : cases) {
        console::testing::RunOptions options;
        const bool at_exit = c.keys.find("SNAP") == std::string::npos;
        c.dos(options.dos);
        if (at_exit) {
            options.prepare = testing::start_in_mode_4;
        }
        if (c.data != nullptr) {
            options.data_dirs = {c.data->path().string()};
        }
        std::vector<std::string> snaps;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            snaps.push_back(at_exit ? "end" : "r" + std::to_string(i));
        }
        const auto run = run_on_machine(c.keys, options, snaps);
        EXPECT_EQ(run.result.status, 1) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(run.row(snaps[i], message_row), c.rows[i]) << c.name;
            EXPECT_EQ(run.row(snaps[i], help_first_row).empty(), !c.help) << c.name;
        }
        // Every report waits for its own key; the mode found is set again.
        EXPECT_EQ(run.result.events("key").size(),
                  c.keys.find("ESC") == std::string::npos ? c.rows.size() : c.rows.size() + 1)
            << c.name;
        const auto modes = run.result.events("mode");
        const std::vector<std::string> expected_modes =
            at_exit ? std::vector<std::string>{}
                    : std::vector<std::string>{"mode cga320", "mode text80"};
        EXPECT_EQ(modes, expected_modes) << c.name;
        const auto timer = run.result.events("timer");
        if (c.help) {
            ASSERT_FALSE(timer.empty()) << c.name;
            EXPECT_EQ(timer.back(), "timer 0") << c.name;
        } else {
            EXPECT_TRUE(timer.empty()) << c.name << ": no timer before the memory checks pass";
        }
    }
}

}  // namespace
}  // namespace trotwell
