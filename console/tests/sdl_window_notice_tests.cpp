// Notices and the list of window keys, drawn over the picture and never
// into the emulated screen.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST_F(WindowTest, PrintingShowsWhereTheOutputWentForAFewSeconds) {
    const fs::path program = fs::path(PV_BIN_DIR) / "ledgerly";
    if (!fs::exists(program)) {
        GTEST_SKIP() << program << " is not built";
    }
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_window_tests_print_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keys.txt") << "x23RFIRST RUN{ENTER}Y{ENTER}";
    // A text file shows the notice at its first character; a PDF when its
    // job ends, the printer idle for 2 s while the program waits for a key,
    // and the file is there then.
    const struct {
        const char* renderer;
        const char* file;
    } cases[] = {{"software", "report.txt"}, {"opengl", "report.txt"}, {"software", "report.pdf"}};
    for (const auto& c : cases) {
        const std::string printout = (dir / c.file).string();
        WindowedRun run(display(), program.string(),
                        {"PV_MUTE=1", "PV_KEYS=" + (dir / "keys.txt").string(),
                         "PV_PRINTER=" + printout, std::string("SDL_RENDER_DRIVER=") + c.renderer},
                        "LEDGERSCOPE");
        ASSERT_FALSE(run.window().empty()) << run.errors();
        NoticeBanner banner;
        EXPECT_TRUE(eventually([&] {
            const std::optional<Picture> shown = run.capture();
            if (!shown) {
                return false;
            }
            banner = banner_in(*shown, "Printed to " + printout);
            return shows_banner(*shown, banner);
        })) << c.renderer
            << ' ' << c.file;
        EXPECT_TRUE(fs::exists(printout)) << c.file;
        EXPECT_TRUE(eventually([&] {
            const std::optional<Picture> shown = run.capture();
            return shown && !shows_banner(*shown, banner);
        })) << c.renderer;
        ASSERT_TRUE(ask_to_close(display(), run.window()));
        EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
        EXPECT_NE(run.trace().find(" print " + printout + "\n"), std::string::npos) << run.trace();
        fs::remove(printout);
    }
    fs::remove_all(dir);
}

// The sound notices tell whether there is a sound device; the list of the
// window keys shows the window's state under them; the title tells a pause.
TEST_F(WindowTest, WindowKeysShowNoticesAndTheListOverThePictureOnly) {
    testing::RunOptions options;
    options.keys = "t";
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    const struct {
        const char* driver;  // "disk" writes the sound to a file in the run's folder
        bool device;
        const char* sound_on;
        const char* volume;
    } cases[] = {{"disk", true, "Sound on", "Volume 80%"},
                 {"nosuchdriver", false, "No sound device", "No sound device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        auto run = run_probe({"PV_MUTE=1", "PV_SCREENSHOT=end.png", "PV_TEXTDUMP=end.txt",
                              "PV_KEY_SCALER=ScrollLock, Ctrl+F10",
                              std::string("SDL_AUDIODRIVER=") + c.driver});
        ASSERT_FALSE(run->window().empty()) << run->errors();
        run->keys("t ctrl+F8");
        const auto shows = [&](const std::string& text, bool shown_or_gone = true) {
            return eventually([&] {
                const std::optional<Picture> shown = run->capture();
                return shown && shows_banner(*shown, banner_in(*shown, text)) == shown_or_gone;
            });
        };
        EXPECT_TRUE(shows(c.sound_on));
        run->keys("ctrl+F11 ctrl+F11");
        EXPECT_TRUE(shows(c.volume));
        // The list shows the keys in force, and the window's state under them.
        WindowBindings bindings;
        bindings.bind(WindowAction::scaler, parse_key_list("ScrollLock, Ctrl+F10"));
        const std::string overlay =
            window_keys_overlay(bindings.help(), {"sharp", {c.device, false, 80}, "", {}});
        ASSERT_NE(overlay.find("  ScrollLock, Ctrl+F10  next scaler"), std::string::npos)
            << overlay;
        run->keys("ctrl+F1");
        EXPECT_TRUE(shows(overlay));
        // The key that closes the list is not the program's.
        run->keys("z");
        EXPECT_TRUE(shows(overlay, false));
        run->keys("ctrl+F9");
        const auto titled = [&](const std::string& title) {
            return eventually(
                [&] { return shell("xdotool getwindowname " + run->window()) == title + "\n"; });
        };
        EXPECT_TRUE(titled("WINDOW PROBE - paused"));
        run->keys("ctrl+F9");
        EXPECT_TRUE(titled("WINDOW PROBE"));
        run->keys("q");
        ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
        EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"116 20", "113 16"}));
        EXPECT_EQ(read_file(run->dir() / "end.txt"), headless.text_dump);
    }
}

// The largest difference of a channel between two pixels.
int contrast(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) -
                                       static_cast<int>(b >> shift & 0xFF)));
    }
    return most;
}

// A notice leaves the program readable: in the margin where the picture has
// one, else translucent at the top; the bottom row, where programs ask and
// answer, is never covered.
TEST_F(WindowTest, ANoticeLeavesTheProgramsBottomRowReadable) {
    // Pixels of the program's rows that a notice may change by at most this.
    constexpr int most_change = 24;
    const struct {
        Scaler scaler;
        const char* scale;
    } cases[] = {{Scaler::sharp, "3"}, {Scaler::integer, "3"}, {Scaler::sharp, "1"}};
    for (const auto& c : cases) {
        const std::string name(scaler_name(c.scaler));
        SCOPED_TRACE(name + " at scale " + c.scale);
        // No sound device: the volume key's notice says so and changes nothing.
        auto run = run_probe({"PV_SCALER=" + name, std::string("PV_SCALE=") + c.scale,
                              "SDL_AUDIODRIVER=nosuchdriver", "SDL_RENDER_DRIVER=software"});
        ASSERT_FALSE(run->window().empty()) << run->errors();
        // 80 columns of text, "KEY 122 0" on the bottom row.
        run->keys("t z");
        ASSERT_TRUE(eventually([&] { return run->keys_taken().size() == 2; }));
        std::optional<Picture> before;
        ASSERT_TRUE(eventually([&] {
            std::optional<Picture> last = std::exchange(before, run->capture());
            return before && last && last->pixels == before->pixels;
        }));
        run->keys("ctrl+F11");
        NoticeBanner banner;
        std::optional<Picture> with;
        ASSERT_TRUE(eventually([&] {
            with = run->capture();
            banner = with ? banner_in(*with, "No sound device", c.scaler, 640, 400) : banner;
            return with && with->width == before->width && shows_banner(*with, banner);
        }));
        const ScreenRect picture =
            picture_rect(with->width, with->height, 640, 400, c.scaler, true);
        // The last of 25 rows of text.
        int changed = 0;
        for (int y = picture.y + picture.height * 24 / 25; y < picture.y + picture.height; ++y) {
            for (int x = picture.x; x < picture.x + picture.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * with->width + x;
                changed = std::max(changed, contrast(with->pixels[at], before->pixels[at]));
            }
        }
        EXPECT_LE(changed, most_change);
        if (banner.see_through) {
            // Over the picture, what is beneath shows through the box.
            int off = 0;
            for (int y = 0; y < banner.picture.height; ++y) {
                for (int x = 0; x < banner.picture.width; ++x) {
                    const std::size_t own = static_cast<std::size_t>(y) * banner.picture.width + x;
                    if ((banner.picture.pixels[own] & 0xFFFFFF) == notice_text_rgb) {
                        continue;  // the notice's own text
                    }
                    const std::size_t at =
                        static_cast<std::size_t>(banner.y + y) * with->width + banner.x + x;
                    std::uint32_t expected = 0;
                    for (int shift : {0, 8, 16}) {
                        const std::uint32_t mixed =
                            ((notice_box_rgb >> shift & 0xFF) * notice_see_through_alpha +
                             (before->pixels[at] >> shift & 0xFF) *
                                 (255 - notice_see_through_alpha)) /
                            255;
                        expected |= mixed << shift;
                    }
                    off = std::max(off, contrast(with->pixels[at], expected));
                }
            }
            EXPECT_LE(off, 3);
        } else {
            EXPECT_GE(banner.y, picture.y + picture.height);
        }
        run->keys("q");
        EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    }
}

}  // namespace
}  // namespace console
