// The window's speaker: tones heard and muted, a pause in the middle of a
// tone, and one warning when there is no sound device.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sounding stretches of a mono 32-bit float recording: start, length (s)
// and pitch by rising zero crossings.
struct Sound {
    double start_s;
    double length_s;
    double hz;
};

std::vector<Sound> sounds_in(const std::string& raw, int rate) {
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    std::vector<Sound> sounds;
    std::size_t at = 0;
    const std::size_t gap = static_cast<std::size_t>(rate) / 20;
    while (at < samples.size()) {
        while (at < samples.size() && std::abs(samples[at]) < 1e-3f) {
            ++at;
        }
        if (at == samples.size()) {
            break;
        }
        const std::size_t start = at;
        std::size_t last = at;
        int crossings = 0;
        for (; at < samples.size() && at - last < gap; ++at) {
            if (std::abs(samples[at]) >= 1e-3f) {
                last = at;
            }
            if (at > start && samples[at - 1] < 0 && samples[at] >= 0) {
                ++crossings;
            }
        }
        const double length = static_cast<double>(last - start) / rate;
        sounds.push_back({static_cast<double>(start) / rate, length, crossings / length});
    }
    return sounds;
}

TEST_F(WindowTest, SpeakerSoundsTheToneAndCtrlF8MutesIt) {
    // SDL's disk driver records what the callback rendered, in real time.
    const fs::path recording =
        fs::temp_directory_path() / ("sdl_window_tests_sound_" + std::to_string(getpid()) + ".raw");
    auto run =
        run_probe({"PV_MUTE=1", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    // Muted at the start: a beep is not heard. Unmuted, a 4-tick tone of
    // 440 Hz is; muted again, not.
    run->keys("b");
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F8 b");
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F8 b");
    std::this_thread::sleep_for(500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<Sound> sounds = sounds_in(read_file(recording), 48000);
    fs::remove(recording);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0].hz, 440, 10);
    EXPECT_NEAR(sounds[0].length_s, 4 / 18.2, 0.03);
    EXPECT_EQ(run->errors().find("no sound device"), std::string::npos) << run->errors();
}

TEST_F(WindowTest, PauseStopsTheProgramsClockSoAToneEndsThatMuchLater) {
    const fs::path recording =
        fs::temp_directory_path() / ("sdl_window_tests_pause_" + std::to_string(getpid()) + ".raw");
    auto run = run_probe({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    // A tone of 36 ticks (2 s), paused for 1.5 s and however long typing
    // the keys takes, in its middle.
    using Clock = std::chrono::steady_clock;
    run->keys("n");
    std::this_thread::sleep_for(700ms);
    const Clock::time_point pausing = Clock::now();
    run->keys("ctrl+F9");
    const Clock::time_point paused_by = Clock::now();
    std::this_thread::sleep_for(1500ms);
    const Clock::time_point resuming = Clock::now();
    run->keys("ctrl+F9");
    const Clock::time_point resumed_by = Clock::now();
    std::this_thread::sleep_for(2500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<Sound> sounds = sounds_in(read_file(recording), 48000);
    fs::remove(recording);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[0].length_s + sounds[1].length_s, 36 / 18.2, 0.06);
    const double paused = sounds[1].start_s - sounds[0].start_s - sounds[0].length_s;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    EXPECT_GT(paused, seconds(resuming - paused_by) - 0.1);
    EXPECT_LT(paused, seconds(resumed_by - pausing) + 0.1);
}

TEST_F(WindowTest, NoSoundDeviceIsOneWarningForAChainOfPrograms) {
    const fs::path keys =
        fs::temp_directory_path() / ("sdl_window_tests_s_" + std::to_string(getpid()) + ".txt");
    std::ofstream(keys) << "hhh";
    // Each of three programs takes an h of the script and hands over to the
    // next, sound on and no device to be had.
    WindowedRun run(display(), PV_SDL_PROBE,
                    {"SDL_AUDIODRIVER=nosuchdriver", "PV_KEYS=" + keys.string()},
                    std::string(testing::probe_info.title), {"3"});
    const std::optional<int> status = run.wait_for_exit(60s);
    fs::remove(keys);
    EXPECT_EQ(status, 0) << run.errors();
    const std::string errors = run.errors();
    const std::size_t first = errors.find("no sound device");
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("no sound device", first + 1), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

}  // namespace
}  // namespace console
