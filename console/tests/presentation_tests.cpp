// The rules the window and the browser share: where a notice goes, how it
// is shortened, and what the sound keys say.
#include <scaling/presentation.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace console {

// GoogleTest finds this by the argument's namespace to print a rectangle in a failure message, so
// it stands outside the unnamed namespace.
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

namespace {

TEST(NoticeLayout, GoesInTheMarginWhereOneHoldsItElseOverThePictureAtTheTop) {
    struct Case {
        const char* what;
        int window_width, window_height;
        // Where the picture lies in the window decides the margins. In "below" it ends at row 660
        // and leaves 60 rows, enough for a box of 32; in "above" only 20 are left below, so the
        // 100 rows on top are used.
        ScreenRect picture;
        // The box is centred in its margin: 660 + (60 - 32) / 2 = 674 for "below". Beside the
        // picture it is centred across, 1080 + (120 - 80) / 2 = 1100, but sits half a cell above
        // the window's bottom edge, 720 - 32 - 8 = 680.
        ScreenRect box;
        // True only where no margin holds the box, as when the picture fills the window.
        bool over_picture;
    };
    // "Sound on": 8 characters and a blank either side, 10 cells of 8 x 16,
    // one line and half a cell above and below.
    const Case cases[] = {
        {"below", 960, 720, {80, 60, 800, 600}, {440, 674, 80, 32}, false},
        {"above", 960, 720, {80, 100, 800, 600}, {440, 34, 80, 32}, false},
        {"beside", 1200, 720, {120, 0, 960, 720}, {1100, 680, 80, 32}, false},
        {"over", 960, 720, {0, 0, 960, 720}, {440, 0, 80, 32}, true},
        // Twice as large from 1080 rows on.
        {"large", 1920, 1080, {240, 0, 1440, 1080}, {1720, 1000, 160, 64}, false},
    };
    for (const Case& c : cases) {
        const NoticeLayout layout =
            notice_layout("Sound on", c.window_width, c.window_height, c.picture);
        EXPECT_EQ(layout.box, c.box) << c.what;
        EXPECT_EQ(layout.over_picture, c.over_picture) << c.what;
        EXPECT_EQ(layout.lines, std::vector<std::string>{"Sound on"}) << c.what;
    }
}

TEST(NoticeLayout, ANarrowWindowShortensTheLinesWithAnEllipsis) {
    // 320 pixels: 40 cells, 38 for the text.
    const ScreenRect picture{0, 0, 320, 240};
    const std::string long_line(50, 'x');
    NoticeLayout layout = notice_layout(long_line + "\nshort", 320, 240, picture);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The dots count towards the 38 characters: 35 of the text and 3 dots.
    EXPECT_EQ(layout.lines[0], std::string(35, 'x') + "...");
    EXPECT_EQ(layout.lines[1], "short");
    EXPECT_EQ(layout.box.width, 320);
    // 240 rows hold 14 lines and the half cells: the 14th says that more
    // were left out.
    std::string many;
    for (int i = 0; i < 20; ++i) {
        // The 20 lines exceed the room: 240 rows less two half cells leave 224, or 14 lines of 16.
        many += "line " + std::to_string(i) + "\n";
    }
    layout = notice_layout(many, 320, 240, picture);
    ASSERT_EQ(layout.lines.size(), 14u);
    // The thirteenth line is the last one shown in full, since the note about the rest takes the
    // fourteenth place.
    EXPECT_EQ(layout.lines[12], "line 12");
    EXPECT_EQ(layout.lines.back(), "...");
    // Too small for a line: nothing.
    EXPECT_TRUE(notice_layout("Sound on", 16, 240, picture).lines.empty());
    EXPECT_TRUE(notice_layout("Sound on", 320, 16, picture).lines.empty());
    EXPECT_EQ(shortened("abcdef", 6), "abcdef");
    // Text that fits exactly stays whole; one character more costs three, to make room for the
    // dots. Below three characters the dots themselves are cut.
    EXPECT_EQ(shortened("abcdefg", 6), "abc...");
    EXPECT_EQ(shortened("abcdefg", 2), "..");
}

TEST(WindowKeys, SoundNoticesTellTheTruthAndTheVolumeStaysInItsRange) {
    // The sound state is whether there is a device, whether it is muted, and the volume in
    // percent. A missing device outranks the other two in both notices.
    EXPECT_EQ(mute_notice({true, false, 100}), "Sound on");
    EXPECT_EQ(mute_notice({true, true, 100}), "Sound off");
    EXPECT_EQ(mute_notice({false, false, 100}), "No sound device");
    EXPECT_EQ(volume_notice({true, false, 90}), "Volume 90%");
    EXPECT_EQ(volume_notice({true, true, 90}), "Volume 90% (sound off)");
    EXPECT_EQ(volume_notice({false, false, 90}), "No sound device");
    EXPECT_EQ(volume_stepped(100, true), 100);
    // Steps are 10, held between 0 and 100: 95 goes to 100 rather than 105, and 5 down to 0.
    EXPECT_EQ(volume_stepped(95, true), 100);
    EXPECT_EQ(volume_stepped(100, false), 90);
    EXPECT_EQ(volume_stepped(5, false), 0);
    EXPECT_EQ(volume_stepped(0, false), 0);
    EXPECT_EQ(scaler_notice("integer"), "Scaler: integer");
    EXPECT_EQ(window_title("CRAGSCAPE", true), "CRAGSCAPE - paused");
    EXPECT_EQ(window_title("CRAGSCAPE", false), "CRAGSCAPE");
}

TEST(WindowKeys, TheKeyListShowsTheWindowsStateUnderTheKeys) {
    // The key list comes in as text and is placed unchanged under the heading. Each running
    // capture gets a row of its own, in the order given.
    EXPECT_EQ(window_keys_overlay("  Ctrl+F1     this list\n",
                                  {"crt",
                                   {true, true, 40},
                                   "/tmp/shots",
                                   {"recording keys to a.keys", "video to b.mp4"}}),
              "Window keys (any key closes this list)\n"
              "  Ctrl+F1     this list\n"
              "\n"
              "  Scaler      crt\n"
              "  Sound       off, volume 40%\n"
              "  Captures    /tmp/shots\n"
              "  Running     recording keys to a.keys\n"
              "  Running     video to b.mp4\n");
    // With nothing running there are no such rows, an empty folder reads as the current directory,
    // and without a device the volume is left out.
    EXPECT_EQ(window_keys_overlay("", {"sharp", {false, false, 100}, "", {}}),
              "Window keys (any key closes this list)\n"
              "\n"
              "  Scaler      sharp\n"
              "  Sound       no sound device\n"
              "  Captures    the current directory\n");
}

}  // namespace
}  // namespace console
