// A machine program in the window: its timer ticks while it polls or spins,
// closing it, pausing it, and control handed back to its starter.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST_F(WindowTest, AMachineProgramPollingTheKeyboardGetsItsTicksAndKeys) {
    auto run = run_machine_probe({"PV_MUTE=1", "PV_TEXTDUMP=dump.txt"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    const auto shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1s);
    run->keys("a b q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"97 30", "98 48", "113 16"}));
    const std::string trace = run->trace();
    EXPECT_NE(trace.find(" timer 2048\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" timer 0\n"), std::string::npos) << trace;
    // Every tick that fell due was delivered: 582.61 a second since the
    // window showed, less the time before it.
    const std::string dump = read_file(run->dir() / "dump.txt");
    const std::size_t at = dump.find("TICKS ");
    ASSERT_NE(at, std::string::npos) << dump;
    const double ticks = std::stod(dump.substr(at + 6));
    EXPECT_GT(ticks, 582.61 * 1.0);
    EXPECT_LT(ticks, 582.61 * (seconds + 2));
}

TEST_F(WindowTest, ClosingTheWindowEndsAMachineProgramWithStatusZero) {
    // Polling the keyboard, and spinning without looking at it.
    for (const std::string keys : {"", "w"}) {
        auto run = run_machine_probe({"PV_MUTE=1"});
        const std::string window = run->window();
        ASSERT_FALSE(window.empty()) << run->errors();
        if (!keys.empty()) {
            run->keys(keys);
            std::this_thread::sleep_for(300ms);
        }
        ASSERT_TRUE(ask_to_close(display(), window));
        EXPECT_EQ(run->wait_for_exit(), 0) << keys << run->errors();
        EXPECT_NE(run->trace().find("exit 0"), std::string::npos) << keys;
    }
}

TEST_F(WindowTest, AMachineProgramHandsControlBackToTheProgramThatStartedIt) {
    // Started in the window probe's place, as the menu starts one; ending
    // well or with exit code 1 alike.
    for (const std::string end_key : {"q", "e"}) {
        auto run = run_machine_probe({"PV_MUTE=1", "PV_STARTED_BY=sdl_window_probe"},
                                     "(MACHINE|WINDOW) PROBE");
        const std::string window = run->window();
        ASSERT_FALSE(window.empty()) << run->errors();
        shell("xdotool windowsize " + window + " 800 600");
        shell("xdotool windowmove " + window + " 100 50");
        eventually([&] {
            return shell("xdotool getwindowgeometry " + window).find("800x600") !=
                   std::string::npos;
        });
        run->keys(end_key);
        // The starter comes back in the same process, where the window was.
        EXPECT_TRUE(eventually([&] {
            const std::string id = run->window();
            return !id.empty() &&
                   shell("xdotool getwindowname " + id).find("WINDOW PROBE") != std::string::npos &&
                   shell("xdotool getwindowgeometry " + id).find("800x600") != std::string::npos;
        })) << end_key
            << run->errors();
        run->keys("q");
        EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    }
}

TEST_F(WindowTest, PauseHoldsBackAMachineProgramsTimerTicks) {
    auto run = run_machine_probe({"PV_MUTE=1", "PV_TEXTDUMP=dump.txt"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    const auto shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(2s);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    const std::string dump = read_file(run->dir() / "dump.txt");
    const std::size_t at = dump.find("TICKS ");
    ASSERT_NE(at, std::string::npos) << dump;
    // 582.61 ticks a second while running, none in the 2 s paused.
    const double ticks = std::stod(dump.substr(at + 6));
    EXPECT_LT(ticks, 582.61 * (seconds - 1.8));
    EXPECT_GT(ticks, 582.61 * 0.8);
}

}  // namespace
}  // namespace console
