// Recording: keys typed in the window replayed headless to the same run,
// and the animated capture of the screen.
#include "sdl_window_fixture.h"

namespace console {
namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The live run writes its keys and its final text into the run's folder. The recording is then fed
// as the key script to run_headless, in this process and with no window, and both ends must agree
// on text and keys.
TEST_F(WindowTest, RecordedKeysReplayedHeadlessGiveTheSameRun) {
    auto run = run_probe({"PV_MUTE=1", "PV_RECORD=run.keys", "PV_TEXTDUMP=end.txt"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("t z shift+a l J o braceleft space Return F1 Up e ctrl+c c q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::string script = read_file(run->dir() / "run.keys");
    // Waits between keys are part of the script, so the replay is held to the timing as well as
    // the order of the keys.
    EXPECT_NE(script.find("{WAIT "), std::string::npos) << script;
    testing::RunOptions options;
    options.keys = script;
    const testing::RunResult replay =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.text_dump, read_file(run->dir() / "end.txt"));
    std::vector<std::string> replayed;
    for (const std::string& key : replay.events("key")) {
        // Drops the leading "key " so that "key 116 20" becomes "116 20", the form keys_taken()
        // gives.
        replayed.push_back(key.substr(4));
    }
    // Ctrl+C as well, as {KEY 3 46}.
    EXPECT_EQ(replayed, run->keys_taken()) << script;
}

TEST_F(WindowTest, ARecordingThatCannotBeWrittenIsToldAndAScriptIsNeverItsOwnRecording) {
    // On Linux /dev/full opens normally and fails each write with "no space left", so the error
    // arises from writing and not from opening.
    auto run = run_probe({"PV_MUTE=1", "PV_RECORD=/dev/full"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("a ctrl+F6");
    // Waited for while the window is still open: the failure has to be told during the run, not
    // only at exit. The run itself still ends with status 0.
    ASSERT_TRUE(eventually([&] {
        return run->errors().find("cannot write /dev/full: ") != std::string::npos;
    })) << run->errors();
    EXPECT_EQ(run->errors().find("Keys saved"), std::string::npos) << run->errors();
    ASSERT_TRUE(ask_to_close(display(), run->window()));
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();

    testing::TemporaryFolder folder("recording_same_file");
    folder.write("demo.keys", "abc");
    // The two names are spelled differently but lead to one file, so comparing the strings would
    // not catch it. shell() hands back output only, hence the merged error stream and the echoed
    // exit status.
    const std::string same = "env -C '" + folder.path().string() +
                             "' PV_HEADLESS=1 " PV_SDL_PROBE
                             " --keys demo.keys --record ./demo.keys 2>&1; echo status $?";
    const std::string said = shell(same);
    EXPECT_NE(said.find("would replace the key script it replays"), std::string::npos) << said;
    EXPECT_NE(said.find("status 2"), std::string::npos) << said;
    // The refusal must come before the recording is opened for writing, or the script would
    // already be emptied.
    EXPECT_EQ(folder.read("demo.keys"), "abc");
}

TEST_F(WindowTest, CtrlF7CapturesTheTitleAnimationAsAGifAt4To3) {
    const fs::path program = fs::path(PV_BIN_DIR) / "quibblo";
    if (!fs::exists(program)) {
        // Under CI a missing program is a failure, since a skip there would let the test go unrun
        // unnoticed; elsewhere it is only skipped.
        if (under_ci()) {
            FAIL() << program << " is not built";
        }
        GTEST_SKIP() << program << " is not built";
    }
    WindowedRun run(display(), program.string(), {"PV_MUTE=1", "PV_CAPTURE_DIR=caps"}, "LEXORAMA");
    ASSERT_FALSE(run.window().empty()) << run.errors();
    run.keys("ctrl+F7");
    // The clock starts after the first key press has been sent and stops after the second, so the
    // time includes sending the second. The half second of tolerance below covers such delays.
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    run.keys("ctrl+F7");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(eventually([&] {
        return run.errors().find("Capture saved: ") != std::string::npos;
    })) << run.errors();
    ASSERT_TRUE(ask_to_close(display(), run.window()));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
    std::vector<fs::path> captures;
    for (const auto& entry : fs::directory_iterator(run.dir() / "caps")) {
        captures.push_back(entry.path());
    }
    // Exactly one file: the second key press ended the capture and did not begin another.
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].extension(), ".gif");
    // "DELAY WIDTH HEIGHT" a frame, as ImageMagick reads the file.
    std::istringstream frames(shell("identify -format '%T %W %H\\n' " + captures[0].string()));
    int frame_count = 0;
    int total_cs = 0;
    int delay = 0;
    int width = 0;
    int height = 0;
    // Stops at the end of the output or at anything that is not a number. If identify prints
    // nothing, frame_count stays 0 and the check on it fails.
    while (frames >> delay >> width >> height) {
        ++frame_count;
        total_cs += delay;
        // GIF delays count hundredths of a second, so 2 means at most 50 frames a second.
        EXPECT_GE(delay, 2);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
    // The title moves: many frames, lasting as long as the capture ran.
    EXPECT_GT(frame_count, 10);
    // Delays adding up to 200, for example, make 2.0 s of animation.
    EXPECT_NEAR(total_cs / 100.0, seconds, 0.5);
}

TEST_F(WindowTest, CtrlShiftF7CapturesAVideoWithSoundAt4To3) {
    if (!installed("ffprobe")) {
        if (under_ci()) {
            FAIL() << "missing on this machine: ffprobe (ffmpeg)";
        }
        GTEST_SKIP() << "needs ffprobe (ffmpeg)";
    }
    // The run is muted, yet the video must still carry a sound stream, as the ffprobe check at the
    // end shows.
    auto run = run_probe({"PV_MUTE=1", "PV_CAPTURE_DIR=caps"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("ctrl+shift+F7 b");
    std::this_thread::sleep_for(1s);
    run->keys("ctrl+shift+F7");
    ASSERT_TRUE(eventually([&] {
        return run->errors().find("Video saved: caps/") != std::string::npos;
    })) << run->errors();
    ASSERT_TRUE(ask_to_close(display(), run->window()));
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    std::vector<fs::path> videos;
    for (const auto& entry : fs::directory_iterator(run->dir() / "caps")) {
        videos.push_back(entry.path());
    }
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].extension(), ".mp4");
    // One line for each stream, so the whole comparison also fixes their number and order. The
    // shape is checked as display aspect ratio, not as a pixel size; the sound stream has none,
    // and its line ends after the codec.
    EXPECT_EQ(shell("ffprobe -v error -show_entries stream=codec_name,display_aspect_ratio -of csv "
                    "'" +
                    videos[0].string() + "'"),
              "stream,h264,4:3\nstream,aac\n");
}

// A trace's events without their times, the exit left out (the live run is
// closed, the replay runs out of keys).
std::vector<std::string> untimed_events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        // Cuts through the first space: "1234 key 120 45" gives "key 120 45". A line without a
        // space is kept whole, because npos + 1 wraps to 0.
        const std::string event = line.substr(line.find(' ') + 1);
        // rfind at position 0 matches only a prefix, so an event that merely contains "exit "
        // further on stays in.
        if (event.rfind("exit ", 0) != 0) {
            events.push_back(event);
        }
    }
    return events;
}

// Unseeded: the recording holds the seed the run drew, its time of day and
// its adapter.
TEST_F(WindowTest, ARecordedRunOfARealProgramReplaysHeadlessToTheSameScreenAndTrace) {
    struct Case {
        const char* program;
        const char* title;
        std::chrono::milliseconds before;  // for the title to pass
        const char* keys;
    };
    // LEXORAMA: past the title and the welcome, one player, a spin of the
    // wheel over the puzzle the run's seed chose.
    const Case cases[] = {{"quibblo", "LEXORAMA", 2500ms, "x y 1 B O B Return S"},
                          {"ledgerly", "LEDGERSCOPE", 1000ms, "x 2 3 Down Down"}};
    for (const Case& c : cases) {
        const fs::path program = fs::path(PV_BIN_DIR) / c.program;
        if (!fs::exists(program)) {
            // Records a failure but goes on, so the other program is still tested.
            ADD_FAILURE_AT(__FILE__, __LINE__) << program << " is not built";
            continue;
        }
        WindowedRun live(
            display(), program.string(),
            {"PV_MUTE=1", "PV_RECORD=run.keys", "PV_TEXTDUMP=end.txt", "PV_SCREENSHOT=end.png"},
            c.title);
        ASSERT_FALSE(live.window().empty()) << live.errors();
        std::this_thread::sleep_for(c.before);
        live.keys(c.keys);
        // What the keys started ends (a spin of the wheel may end in a long
        // sweep of the speaker), and the program waits for a key.
        ASSERT_TRUE(live.settles(2s)) << live.trace();
        // Closed only once the run has settled: the text and picture left at exit are compared
        // with the replay's, and one taken in mid-animation would not match.
        ASSERT_TRUE(ask_to_close(display(), live.window()));
        ASSERT_EQ(live.wait_for_exit(), 0) << live.errors();
        const fs::path dir = live.dir();
        // Run from the live run's folder so that the relative names resolve there. The replay's
        // outputs have names of their own, leaving the live ones intact for the comparison.
        const std::string replay = "cd " + dir.string() +
                                   " && PV_HEADLESS=1 PV_KEYS=run.keys "
                                   "PV_TEXTDUMP=replay.txt PV_SCREENSHOT=replay.png "
                                   "PV_TRACE=replay.trace " +
                                   program.string() + " >/dev/null 2>&1";
        // Status 3 is the expected end here: the script is used up while the program still waits
        // for a key. A status of 0 would mean that the program had ended by itself.
        EXPECT_EQ(WEXITSTATUS(std::system(replay.c_str())), 3) << c.program;
        EXPECT_EQ(read_file(dir / "replay.txt"), read_file(dir / "end.txt")) << c.program;
        const std::optional<Picture> shown = read_image((dir / "end.png").string());
        const std::optional<Picture> replayed = read_image((dir / "replay.png").string());
        ASSERT_TRUE(shown && replayed) << c.program;
        EXPECT_EQ(replayed->pixels, shown->pixels) << c.program;
        // The traces are compared too, since two runs could differ on the way and still end on the
        // same screen.
        EXPECT_EQ(untimed_events(read_file(dir / "replay.trace")), untimed_events(live.trace()))
            << c.program << '\n'
            << read_file(dir / "run.keys");
    }
}

}  // namespace
}  // namespace console
