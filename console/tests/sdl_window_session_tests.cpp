// The menu and the programs it starts in one window, under a window
// manager: the window stays where it is, a key recording covers them all,
// and a signal ends the run with every output written.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path bin_dir = PV_BIN_DIR;

// A window manager on the virtual display for as long as it lives: it
// places, frames and moves windows as a desktop does.
class WindowManager {
public:
    explicit WindowManager(const std::string& display) {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("openbox", "openbox", "--sm-disable", nullptr);
            _exit(127);
        }
        eventually([] {
            return shell("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                   std::string::npos;
        });
    }
    ~WindowManager() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t pid_ = -1;
};

std::string window_name(const std::string& window) {
    std::string name = shell("xdotool getwindowname " + window);
    name.erase(name.find_last_not_of('\n') + 1);
    return name;
}

class SessionWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* program : {"navihome", "glyphory", "ledgerly", "quibblo"}) {
            ASSERT_TRUE(fs::exists(bin_dir / program)) << program << " is not built";
        }
    }
    // The menu, in a window first found by the title it shows.
    static std::unique_ptr<WindowedRun> run_menu(std::vector<std::string> settings,
                                                 const std::string& title = "Pellanorvixam") {
        settings.push_back("PV_MUTE=1");
        return std::make_unique<WindowedRun>(display(), (bin_dir / "navihome").string(),
                                             std::move(settings), title);
    }
};

TEST_F(SessionWindowTest, TheWindowStaysWhereItIsThroughEverySwitch) {
    const WindowManager manager(display());
    auto run = run_menu({});
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    const std::string geometry = shell("xdotool getwindowgeometry " + window);
    for (int round = 0; round < 5; ++round) {
        // Glyphorama with the sample library, and back with ESC.
        run->keys("5 Return");
        ASSERT_TRUE(eventually([&] { return window_name(window) == "Glyphorama"; }))
            << round << ' ' << run->errors();
        run->keys("Escape");
        ASSERT_TRUE(eventually([&] { return window_name(window) == "Pellanorvixam"; }))
            << round << ' ' << run->errors();
        EXPECT_EQ(shell("xdotool getwindowgeometry " + window), geometry) << round;
    }
    run->keys("Escape");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_EQ(run->trace().find(" error "), std::string::npos) << run->trace();
}

TEST_F(SessionWindowTest, ARecordingOfThreeProgramsReplaysHeadlessToTheSameScreen) {
    auto run = run_menu({"PV_RECORD=demo.keys", "PV_SCREENSHOT=window.png"});
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    // Glyphorama and back, then an unseeded game of LEXORAMA: one player,
    // BOB, and a spin over the puzzle the run's own seed chose.
    run->keys("5 Return");
    ASSERT_TRUE(eventually([&] { return window_name(window) == "Glyphorama"; }));
    run->keys("Escape");
    ASSERT_TRUE(eventually([&] { return window_name(window) == "Pellanorvixam"; }));
    run->keys("1");
    ASSERT_TRUE(eventually([&] { return window_name(window) == "LEXORAMA"; }));
    std::this_thread::sleep_for(2500ms);  // the title's animation
    run->keys("x y 1 B O B Return S");
    ASSERT_TRUE(eventually([&] { return run->keys_taken().size() == 12; })) << run->trace();
    // The spin ends, with a long sweep of the speaker on some squares, and
    // the program waits for a key.
    ASSERT_TRUE(run->settles(2s)) << run->trace();
    ASSERT_TRUE(ask_to_close(display(), window));
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();

    shell("env -C '" + run->dir().string() + "' PV_HEADLESS=1 " + (bin_dir / "navihome").string() +
          " --session --keys demo.keys --screenshot replay.png 2>&1");
    const std::optional<Picture> shown = read_image((run->dir() / "window.png").string());
    const std::optional<Picture> replayed = read_image((run->dir() / "replay.png").string());
    ASSERT_TRUE(shown && replayed) << read_file(run->dir() / "demo.keys");
    EXPECT_EQ(replayed->width, shown->width);
    EXPECT_TRUE(replayed->pixels == shown->pixels) << read_file(run->dir() / "demo.keys");
}

TEST_F(SessionWindowTest, ASignalEndsTheRunWithEveryOutputWritten) {
    if (!installed("pdftotext")) {
        if (under_ci()) {
            FAIL() << "missing on this machine: pdftotext (poppler-utils)";
        }
        GTEST_SKIP() << "needs pdftotext (poppler-utils)";
    }
    for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        const fs::path keys = fs::temp_directory_path() /
                              ("sdl_window_session_" + std::to_string(getpid()) + ".keys");
        std::ofstream(keys) << "2x13RLOST{ENTER}Y{ENTER}";
        auto run = run_menu({"PV_KEYS=" + keys.string(), "PV_PRINTER=report.pdf",
                             "PV_WAV=sound.wav", "PV_SCREENSHOT=end.png"},
                            "LEDGERSCOPE");
        ASSERT_FALSE(run->window().empty()) << run->errors();
        // The report printed, the program waits for its next answer.
        ASSERT_TRUE(eventually([&] { return run->keys_taken().size() == 12; })) << run->trace();
        std::this_thread::sleep_for(300ms);
        kill(run->pid(), signal_number);
        EXPECT_EQ(run->wait_for_exit(), 0) << signal_number << ' ' << run->errors();
        fs::remove(keys);
        EXPECT_NE(shell("pdftotext '" + (run->dir() / "report.pdf").string() + "' -")
                      .find("ASSUMPTIONS AND BASE YEAR VALUES"),
                  std::string::npos)
            << signal_number;
        EXPECT_GT(fs::file_size(run->dir() / "sound.wav"), 44u) << signal_number;
        EXPECT_TRUE(read_image((run->dir() / "end.png").string())) << signal_number;
        EXPECT_NE(run->trace().find(" exit 0\n"), std::string::npos) << run->trace();
    }
}

}  // namespace
}  // namespace console
