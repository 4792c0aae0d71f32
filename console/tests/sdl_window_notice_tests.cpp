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
            banner = notice_banner("Printed to " + printout, shown->width, shown->height);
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

TEST_F(WindowTest, WindowKeysShowNoticesAndTheListOverThePictureOnly) {
    testing::RunOptions options;
    options.keys = "t";
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    auto run = run_probe({"PV_MUTE=1", "PV_SCREENSHOT=end.png", "PV_TEXTDUMP=end.txt",
                          "PV_KEY_SCALER=ScrollLock, Ctrl+F10"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("t ctrl+F8");
    const auto shows = [&](const std::string& text) {
        return eventually([&] {
            const std::optional<Picture> shown = run->capture();
            return shown && shows_banner(*shown, notice_banner(text, shown->width, shown->height));
        });
    };
    EXPECT_TRUE(shows("Sound on"));
    run->keys("ctrl+F11 ctrl+F11");
    EXPECT_TRUE(shows("Volume 80%"));
    // The list shows the keys in force.
    WindowBindings bindings;
    bindings.bind(WindowAction::scaler, parse_key_list("ScrollLock, Ctrl+F10"));
    const std::string list = "Window keys (any key closes this list)\n" + bindings.help();
    ASSERT_NE(list.find("  ScrollLock, Ctrl+F10  next scaler"), std::string::npos) << list;
    run->keys("ctrl+F1");
    EXPECT_TRUE(shows(list));
    // The key that closes the list is not the program's.
    run->keys("z");
    EXPECT_TRUE(eventually([&] {
        const std::optional<Picture> shown = run->capture();
        return shown && !shows_banner(*shown, notice_banner(list, shown->width, shown->height));
    }));
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"116 20", "113 16"}));
    EXPECT_EQ(read_file(run->dir() / "end.txt"), headless.text_dump);
}

}  // namespace
}  // namespace console
