// What the window remembers from one session to the next: what was set in
// it comes back at the next start, and --reset-window forgets it.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;

class WindowMemoryTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        state_ = fs::temp_directory_path() / ("sdl_window_memory_" + std::to_string(getpid()));
        fs::remove_all(state_);
    }
    void TearDown() override { fs::remove_all(state_); }

    // The probe with a sound device (writing to a file in its folder) and
    // the test's own state folder.
    std::unique_ptr<WindowedRun> start(std::vector<std::string> arguments = {}) const {
        return std::make_unique<WindowedRun>(
            display(), PV_SDL_PROBE,
            std::vector<std::string>{"SDL_AUDIODRIVER=disk", "XDG_STATE_HOME=" + state_.string()},
            std::string(testing::probe_info.title), std::move(arguments));
    }

    static bool shows(WindowedRun& run, const std::string& text, Scaler scaler) {
        return eventually([&] {
            const std::optional<Picture> shown = run.capture();
            return shown && shows_banner(*shown, banner_in(*shown, text, scaler));
        });
    }

    static bool sized(WindowedRun& run, const std::string& size) {
        return eventually([&] {
            return shell("xdotool getwindowgeometry " + run.window()).find(size) !=
                   std::string::npos;
        });
    }

    std::string state_file() const { return read_file(state_ / "pellanorvixam" / "window.conf"); }

    fs::path state_;
};

TEST_F(WindowMemoryTest, WhatWasSetInTheWindowIsThereAtTheNextStartUntilReset) {
    {
        auto run = start();
        ASSERT_FALSE(run->window().empty()) << run->errors();
        shell("xdotool windowsize " + run->window() + " 800 600");
        ASSERT_TRUE(sized(*run, "800x600"));
        run->keys("ctrl+F10 ctrl+F11 ctrl+F11");
        EXPECT_TRUE(shows(*run, "Volume 80%", Scaler::integer));
        run->keys("q");
        ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
        EXPECT_NE(state_file().find("scaler = integer\n"), std::string::npos) << state_file();
        EXPECT_NE(state_file().find("volume = 80\n"), std::string::npos) << state_file();
    }
    {
        // The size, the scaler (smooth comes after integer) and the volume.
        auto run = start();
        ASSERT_FALSE(run->window().empty()) << run->errors();
        EXPECT_TRUE(sized(*run, "800x600"));
        run->keys("ctrl+F12");
        EXPECT_TRUE(shows(*run, "Volume 90%", Scaler::integer));
        run->keys("ctrl+F10");
        EXPECT_TRUE(shows(*run, "Scaler: smooth", Scaler::smooth));
        run->keys("q");
        ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    }
    {
        // Forgotten: the first size, sharp and full volume, and what is set
        // now is all the file keeps.
        auto run = start({"--reset-window"});
        ASSERT_FALSE(run->window().empty()) << run->errors();
        EXPECT_TRUE(sized(*run, "960x720"));
        run->keys("ctrl+F10");
        EXPECT_TRUE(shows(*run, "Scaler: integer", Scaler::integer));
        run->keys("ctrl+F11");
        EXPECT_TRUE(shows(*run, "Volume 90%", Scaler::integer));
        run->keys("q");
        ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
        EXPECT_NE(state_file().find("scaler = integer\n"), std::string::npos) << state_file();
        EXPECT_EQ(state_file().find("800 600"), std::string::npos) << state_file();
    }
}

TEST_F(WindowMemoryTest, AStateFileThatCannotBeWrittenIsOneWarningLine) {
    // A file where the state folder would be.
    std::ofstream(state_) << "not a folder";
    auto run = start();
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("ctrl+F10");
    EXPECT_TRUE(shows(*run, "Scaler: integer", Scaler::integer));
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    std::istringstream lines(run->errors());
    std::vector<std::string> warnings;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("window.conf") != std::string::npos) {
            warnings.push_back(line);
        }
    }
    ASSERT_EQ(warnings.size(), 1u) << run->errors();
    EXPECT_EQ(warnings[0].rfind("sdl_window_probe: cannot keep the window's state in ", 0), 0u)
        << warnings[0];
}

}  // namespace
}  // namespace console
