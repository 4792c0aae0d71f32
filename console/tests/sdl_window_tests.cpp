// The window host as a user meets it, on a virtual X server: the picture
// against the headless run's at every scaler, the keyboard through the BIOS,
// screenshots, closing the window, and the place handed to the next program.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct PictureCase {
    const char* name;
    const char* script;     // for the headless run
    const char* key_names;  // the same keys for xdotool
    const char* renderer;   // SDL_RENDER_DRIVER
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowPictureTest : public WindowTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(WindowPictureTest, ShowsTheScreenTheHeadlessRunShows) {
    const PictureCase& c = GetParam();
    testing::RunOptions options;
    options.keys = c.script;
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    std::vector<std::string> settings{"PV_MUTE=1", std::string("SDL_RENDER_DRIVER=") + c.renderer};
    if (std::string_view(c.renderer) == "opengl") {
        // Mesa unloads its drivers before exit, so a leak checker sees their
        // allocations without a library to suppress them by.
        settings.push_back("LSAN_OPTIONS=detect_leaks=0");
    }
    auto run = run_probe(settings);
    ASSERT_FALSE(run->window().empty()) << run->errors();
    if (*c.key_names) {
        run->keys(c.key_names);
    }
    expect_window_shows(*run, headless.screen);
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPictureTest,
                         ::testing::Values(PictureCase{"cga320", "", "", "software"},
                                           PictureCase{"text80", "t", "t", "software"},
                                           PictureCase{"text40", "f", "f", "software"},
                                           PictureCase{"ega640", "e", "e", "software"},
                                           PictureCase{"display_off", "d", "d", "software"},
                                           PictureCase{"key_written_back", "tz", "t z", "software"},
                                           PictureCase{"ega640_on_opengl", "e", "e", "opengl"},
                                           PictureCase{"text80_on_opengl", "t", "t", "opengl"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window as the processor's scaler draws the frame: black around the
// picture's rectangle.
Picture scaled_window(const Frame& frame, int width, int height, Scaler scaler) {
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
    const ScreenRect rect = picture_rect(width, height, frame.width, frame.height, scaler, true);
    const std::size_t at = std::size_t(rect.y) * width + rect.x;
    FrameScaler(scaler).scale(frame, rect.width, rect.height, std::span(picture.pixels).subspan(at),
                              width, {0, 0, frame.width, frame.height});
    return picture;
}

// Pixels whose channels differ from the expected picture's by more than
// tolerance; every one when the sizes differ.
std::size_t pixels_off(const Picture& shown, const Picture& expected, int tolerance) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return expected.pixels.size();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(shown.pixels[i] >> shift & 0xFF);
            const int b = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
            if (std::abs(a - b) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

TEST_F(WindowTest, EachScalerDrawsItsPictureAtTwoSizesAndCtrlF10Cycles) {
    testing::RunOptions options;
    options.keys = "e";
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    for (const char* renderer : {"software", "opengl"}) {
        const bool exact = std::string_view(renderer) == "software";
        for (Scaler scaler : {Scaler::sharp, Scaler::integer, Scaler::smooth, Scaler::crt}) {
            const std::string name(scaler_name(scaler));
            auto run = run_probe({"PV_MUTE=1", "PV_SCALER=" + name,
                                  std::string("SDL_RENDER_DRIVER=") + renderer,
                                  "LSAN_OPTIONS=detect_leaks=0"});
            const std::string window = run->window();
            ASSERT_FALSE(window.empty()) << run->errors();
            run->keys("e");
            for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1000, 700}}) {
                shell("xdotool windowsize " + window + " " + std::to_string(width) + " " +
                      std::to_string(height));
                const Picture expected = scaled_window(headless.screen, width, height, scaler);
                // The graphics processor's filters are near the processor's,
                // not equal: a few pixels at the edges of colours differ.
                const std::size_t allowed = exact ? 0 : expected.pixels.size() / 50;
                std::size_t off = 0;
                EXPECT_TRUE(eventually(
                    [&] {
                        const std::optional<Picture> shown = run->capture();
                        off = shown ? pixels_off(*shown, expected, exact ? 0 : 40)
                                    : expected.pixels.size();
                        return off <= allowed;
                    },
                    5s))
                    << renderer << ' ' << name << ' ' << width << 'x' << height << ": " << off
                    << " pixels differ";
            }
            if (scaler == Scaler::crt) {
                // The next is the first again, named in a notice.
                run->keys("ctrl+F10");
                EXPECT_TRUE(eventually([&] {
                    const std::optional<Picture> shown = run->capture();
                    return shown && shows_banner(*shown, banner_in(*shown, "Scaler: sharp"));
                })) << renderer;
            }
            run->keys("q");
            EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
        }
    }
}

TEST_F(WindowTest, ARealProgramLooksAsInItsHeadlessRun) {
    const fs::path program = fs::path(PV_BIN_DIR) / "ledgerly";
    if (!fs::exists(program)) {
        if (under_ci()) {
            FAIL() << program << " is not built";
        }
        GTEST_SKIP() << program << " is not built";
    }
    // The headless run of the same keys leaves its screenshot.
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_window_tests_ref_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keys.txt") << "x23{DOWN}{DOWN}";
    const std::string headless = "cd " + dir.string() +
                                 " && PV_HEADLESS=1 PV_KEYS=keys.txt "
                                 "PV_SCREENSHOT=ref.png " +
                                 program.string() + " >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(headless.c_str())), 3);
    const std::optional<Picture> reference = read_image((dir / "ref.png").string());
    fs::remove_all(dir);
    ASSERT_TRUE(reference);

    WindowedRun run(display(), program.string(), {"PV_MUTE=1"}, "LEDGERSCOPE");
    ASSERT_FALSE(run.window().empty()) << run.errors();
    run.keys("x 2 3 Down Down");
    expect_window_shows(run, Frame{reference->width, reference->height, reference->pixels});
    ASSERT_TRUE(ask_to_close(display(), run.window()));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
}

TEST_F(WindowTest, KeysReachTheProgramAsTheBiosGivesThemAndWindowKeysDoNot) {
    auto run = run_probe();
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys(
        "z shift+z ctrl+c alt+x ctrl+F5 1 shift+1 space ctrl+F8 ctrl+F8 Up Down Left Right "
        "Home End Prior Next Insert Delete alt+Return alt+Return F1 shift+F1 ctrl+F10 "
        "Return Escape BackSpace Tab shift+Tab KP_Add KP_Subtract KP_Home ctrl+Left q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<std::string> expected = {
        "122 44", "90 44", "3 46", "0 45", "49 2",  "33 2",  "32 57", "0 72",  "0 80",  "0 75",
        "0 77",   "0 71",  "0 79", "0 73", "0 81",  "0 82",  "0 83",  "0 59",  "0 84",  "13 28",
        "27 1",   "8 14",  "9 15", "0 15", "43 78", "45 74", "0 71",  "0 115", "113 16"};
    EXPECT_EQ(run->keys_taken(), expected);
    // Ctrl+F5 saved the screen at its own resolution, named by the time.
    std::vector<fs::path> screenshots;
    for (const auto& entry : fs::directory_iterator(run->dir())) {
        if (entry.path().filename().string().rfind("pellanorvixam-", 0) == 0) {
            screenshots.push_back(entry.path());
        }
    }
    ASSERT_EQ(screenshots.size(), 1u);
    const std::optional<Picture> screenshot = read_image(screenshots[0].string());
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->width, 320);
    EXPECT_EQ(screenshot->height, 200);
}

TEST_F(WindowTest, ScreenshotsGoToTheCaptureFolderAt43WhenAsked) {
    auto run = run_probe({"PV_MUTE=1", "PV_CAPTURE_DIR=shots", "PV_SCREENSHOT_ASPECT=1"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("e ctrl+F5");
    EXPECT_TRUE(eventually([&] {
        std::error_code error;
        return fs::is_directory(run->dir() / "shots") && !fs::is_empty(run->dir() / "shots", error);
    })) << run->errors();
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    std::vector<fs::path> screenshots;
    for (const auto& entry : fs::directory_iterator(run->dir() / "shots")) {
        screenshots.push_back(entry.path());
    }
    ASSERT_EQ(screenshots.size(), 1u);
    const std::optional<Picture> screenshot = read_image(screenshots[0].string());
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->width, 640);
    EXPECT_EQ(screenshot->height, 480);
}

// The settings bind the screenshot to another key (and that key to the key
// recording as well, a clash told at the start): it saves a screenshot, and
// Ctrl+F5 reaches the program as its own key.
TEST_F(WindowTest, ARemappedScreenshotKeySavesAScreenshotAndTheOldOneNoLongerDoes) {
    auto run = run_probe({"PV_MUTE=1", "PV_CAPTURE_DIR=shots", "PV_KEY_SCREENSHOT=Ctrl+Alt+S",
                          "PV_KEY_RECORD=ctrl+alt+s, Ctrl+F6"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    const auto screenshots = [&] {
        std::error_code error;
        return std::distance(fs::directory_iterator(run->dir() / "shots", error),
                             fs::directory_iterator());
    };
    run->keys("ctrl+F5 z");
    ASSERT_TRUE(eventually([&] { return run->keys_taken().size() == 2; })) << run->errors();
    EXPECT_EQ(screenshots(), 0);
    run->keys("ctrl+alt+s");
    EXPECT_TRUE(eventually([&] { return screenshots() == 1; })) << run->errors();
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"0 98", "122 44", "113 16"}));
    EXPECT_EQ(screenshots(), 1);
    EXPECT_TRUE(run->errors().starts_with(
        "sdl_window_probe: Ctrl+Alt+S is bound to both key.screenshot and key.record; it does "
        "screenshot\nsdl_window_probe: screenshot shots/pellanorvixam-"))
        << run->errors();
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    auto run = run_probe();
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    ASSERT_TRUE(ask_to_close(display(), window));
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_NE(run->trace().find("exit 0"), std::string::npos);
}

// Muted, with no cursor and nothing to draw, the wait for a key has no end
// but an event or the stop.
TEST_F(WindowTest, ASignalEndsAProgramWaitingForAKeyWithNothingElseDue) {
    auto run = run_probe();
    ASSERT_FALSE(run->window().empty()) << run->errors();
    kill(run->pid(), SIGTERM);
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_TRUE(run->trace().ends_with(" exit 0\n")) << run->trace();
}

TEST_F(WindowTest, AWindowDestroyedFromOutsideIsAFatalReport) {
    auto run = run_probe({"PV_MUTE=1", "PV_SCREENSHOT=end.png"});
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    // The X server cuts the program's connection, as when it goes away.
    shell("xdotool windowkill " + window);
    EXPECT_EQ(run->wait_for_exit(), 2) << run->errors();
    EXPECT_EQ(run->errors(), "sdl_window_probe: lost the connection to the display\n");
    const std::string trace = run->trace();
    EXPECT_NE(trace.find(" error lost the connection to the display\n"), std::string::npos);
    EXPECT_TRUE(trace.ends_with(" exit 2\n")) << trace;
    EXPECT_TRUE(read_image((run->dir() / "end.png").string()));
}

// The end of a desktop session takes the display and signals its programs
// at once. The run ends as for a lost display, with its outputs, instead of
// waiting forever, at full speed, for the gone server to close the window.
TEST_F(WindowTest, ASignalAsTheDisplayGoesEndsTheRunAsTheLostDisplay) {
    auto own_display = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(own_display->name().empty());
    WindowedRun run(own_display->name(), PV_SDL_PROBE, {"PV_MUTE=1", "PV_SCREENSHOT=end.png"},
                    std::string(testing::probe_info.title));
    ASSERT_TRUE(eventually([&] {
        return !shell("env DISPLAY=" + own_display->name() +
                      " xdotool search --onlyvisible --name '^" +
                      std::string(testing::probe_info.title) + "$'")
                    .empty();
    })) << run.errors();
    // Both at once, as the program sees them when it next runs.
    kill(run.pid(), SIGSTOP);
    own_display.reset();
    kill(run.pid(), SIGTERM);
    kill(run.pid(), SIGCONT);
    EXPECT_EQ(run.wait_for_exit(), 2) << run.errors();
    EXPECT_EQ(run.errors(), "sdl_window_probe: lost the connection to the display\n");
    EXPECT_TRUE(read_image((run.dir() / "end.png").string()));
}

TEST_F(WindowTest, AWindowClosedFromOutsideEndsTheRunWithItsOutputsWritten) {
    // A program waiting for a key, and one busy on its own timer. (A window
    // that SDL makes anew for its OpenGL renderer is told from a destroyed
    // one in the OpenGL cases of WindowPictureTest.)
    for (const bool machine : {false, true}) {
        const std::vector<std::string> settings{"PV_MUTE=1", "PV_SCREENSHOT=end.png"};
        auto run = machine ? run_machine_probe(settings) : run_probe(settings);
        const std::string window = run->window();
        ASSERT_FALSE(window.empty()) << run->errors();
        shell("xdotool windowclose " + window);
        EXPECT_EQ(run->wait_for_exit(), 2) << machine << ' ' << run->errors();
        const std::string name(machine ? testing::machine_probe_info.name
                                       : testing::probe_info.name);
        EXPECT_EQ(run->errors(), name + ": the window was destroyed\n");
        EXPECT_TRUE(run->trace().ends_with(" exit 2\n")) << run->trace();
        EXPECT_TRUE(read_image((run->dir() / "end.png").string())) << machine;
    }
}

TEST_F(WindowTest, AWindowKeyThatFailsIsANoticeAndTheProgramGoesOn) {
    auto run = run_probe({"PV_MUTE=1", "PV_CAPTURE_DIR=not-a-folder"});
    std::ofstream(run->dir() / "not-a-folder") << "a file where the folder would be";
    ASSERT_FALSE(run->window().empty()) << run->errors();
    // Screenshot, key recording and animated capture: each has its folder
    // refused, and the program still takes its keys.
    run->keys("ctrl+F5 ctrl+F6 ctrl+F7 z");
    ASSERT_TRUE(eventually([&] { return run->keys_taken().size() == 1; })) << run->errors();
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    std::istringstream lines(run->errors());
    int reports = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find("not-a-folder"), std::string::npos) << line;
        ++reports;
    }
    EXPECT_EQ(reports, 3) << run->errors();
}

TEST_F(WindowTest, AProgramStartedInAnothersPlaceKeepsTheWindowAndWhatWasSetInIt) {
    // A sound device that writes to a file in the run's folder.
    auto run = run_probe({"PV_MUTE=1", "SDL_AUDIODRIVER=disk"});
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    shell("xdotool windowsize " + window + " 800 600");
    shell("xdotool windowmove " + window + " 100 50");
    ASSERT_TRUE(eventually([&] {
        return shell("xdotool getwindowgeometry " + window).find("800x600") != std::string::npos;
    }));
    const std::string geometry = shell("xdotool getwindowgeometry " + window);
    const auto banner_shown = [&](const std::string& text, bool shown_or_gone) {
        return eventually([&] {
            const std::optional<Picture> shown = run->capture();
            return shown && shows_banner(*shown, banner_in(*shown, text)) == shown_or_gone;
        });
    };
    const auto shows = [&](const std::string& text) { return banner_shown(text, true); };
    // The integer scaler leaves borders that the sharp one fills.
    run->keys("ctrl+F10");
    EXPECT_TRUE(shows("Scaler: integer"));
    EXPECT_TRUE(banner_shown("Scaler: integer", false));
    const std::optional<Picture> integer = run->capture();
    ASSERT_TRUE(integer);
    run->keys("ctrl+F8 ctrl+F11");  // sound on, as the probe starts muted
    EXPECT_TRUE(shows("Volume 90%"));
    // The probe started in its place: the same process and window, where it
    // was, with the same scaler, sound and volume.
    run->keys("s");
    ASSERT_TRUE(eventually(
        [&] { return run->trace().find("start sdl_window_probe") != std::string::npos; }));
    EXPECT_EQ(run->window(), window);
    EXPECT_EQ(shell("xdotool getwindowgeometry " + window), geometry);
    std::string first;
    EXPECT_TRUE(eventually([&] {
        const std::optional<Picture> shown = run->capture();
        return shown && differences(*shown, *integer, first) == 0;
    })) << first;
    run->keys("ctrl+F11");
    EXPECT_TRUE(shows("Volume 80%"));
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_EQ(run->trace().find("error"), std::string::npos) << run->trace();
}

// Clients that connect to the display and leave it again, over and over, as
// the X tools of a desktop do: a shell running xdotool in a loop, in a
// process of its own, so that a client the resetting server cuts off (a
// write that meets SIGPIPE, Xlib's exit) ends only itself. Stopped when
// destroyed.
class ComingAndGoing {
public:
    explicit ComingAndGoing(const std::string& display) {
        const std::string display_variable = "DISPLAY=" + display;
        const std::string path_variable = "PATH=" + std::string(std::getenv("PATH"));
        char* const environment[] = {const_cast<char*>(display_variable.c_str()),
                                     const_cast<char*>(path_variable.c_str()), nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            execle("/bin/sh", "sh", "-c",
                   "while :; do xdotool getmouselocation >/dev/null 2>&1; done", nullptr,
                   environment);
            _exit(127);
        }
    }
    ComingAndGoing(const ComingAndGoing&) = delete;
    ComingAndGoing& operator=(const ComingAndGoing&) = delete;
    ~ComingAndGoing() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

TEST(WindowHandOver, AFastChainOfProgramsKeepsItsWindowOnAResettingServer) {
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!installed(tool)) {
            if (under_ci()) {
                FAIL() << "missing on this machine: " << tool;
            }
            GTEST_SKIP() << "needs " << tool;
        }
    }
    // An X server that resets when its last client leaves, as Xvfb and Xorg
    // do unless told not to, would refuse a new window for a moment after a
    // program left while other clients come and go; the chain keeps its one.
    const VirtualDisplay display(VirtualDisplay::Reset::when_last_client_leaves);
    ASSERT_FALSE(display.name().empty());
    const fs::path keys =
        fs::temp_directory_path() / ("sdl_window_tests_h_" + std::to_string(getpid()) + ".txt");
    std::ofstream(keys) << std::string(60, 'h');
    std::optional<int> status;
    std::string errors;
    {
        const ComingAndGoing others(display.name());
        // Each program takes an h and hands over to the next at once.
        WindowedRun run(display.name(), PV_SDL_PROBE, {"PV_MUTE=1", "PV_KEYS=" + keys.string()},
                        std::string(testing::probe_info.title), {"60"});
        status = run.wait_for_exit(120s);
        errors = run.errors();
    }
    fs::remove(keys);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST(WindowWithoutDisplay, IsAFatalReportPointingToHeadless) {
    WindowedRun run("", PV_SDL_PROBE, {}, "");
    EXPECT_EQ(run.wait_for_exit(), 2);
    const std::string errors = run.errors();
    EXPECT_NE(errors.find("sdl_window_probe: cannot open the window"), std::string::npos) << errors;
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
}  // namespace console
