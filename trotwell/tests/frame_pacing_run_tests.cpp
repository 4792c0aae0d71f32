// Pacing and direction on the machine's virtual clock: the fast timer's
// ticks counted between frames, and the frames the keys lead to.
#include "animation.h"
#include "fast_timer.h"
#include "picture_builder.h"
#include "sampler.h"
#include "sampler_runs.h"

#include <gtest/gtest.h>

#include <functional>

namespace trotwell {
namespace {

using testing::run_on_machine;

struct Waits {
    std::vector<int> ticks;               // timer ticks each wait took
    std::vector<std::uint16_t> delays;    // the frame delay after it
    std::vector<std::string> trace_keys;  // the run's key events with their times
    std::string trace;
};

// The fast timer and `count` waits for the next frame, without drawing;
// `between` runs before each wait (as drawing would).
Waits run_waits(const std::string& keys, int count, std::uint16_t frame_delay = 28,
                std::function<void(Sampler&, const int& ticks)> between = {}) {
    Waits waits;
    const auto program = [&](console::Machine& machine) {
        Sampler sampler(machine);
        sampler.pacing.frame_delay = frame_delay;
        install_fast_timer(sampler);
        int ticks = 0;
        const console::InterruptVector handler = machine.timer_vector();
        machine.set_timer_vector(console::InterruptVector([&ticks, handler] {
            ++ticks;
            handler.call();
        }));
        start_pacing(sampler);
        for (int wait = 0; wait < count; ++wait) {
            if (between) {
                between(sampler, ticks);
            }
            const int start = ticks;
            sampler.pacing.speed_change_allowed = true;
            wait_for_next_frame(sampler);
            waits.ticks.push_back(ticks - start);
            waits.delays.push_back(sampler.pacing.frame_delay);
        }
        // A key read at once after the last wait marks the time in the trace.
        machine.read_key();
        restore_timer(sampler);
        return 0;
    };
    const auto run = run_on_machine(keys, {}, {}, program);
    waits.trace = run.result.trace;
    return waits;
}

double last_key_time(const std::string& trace) {
    const std::size_t key = trace.rfind(" key ");
    const std::size_t line = trace.rfind('\n', key);
    return std::stod(trace.substr(line + 1, key - line - 1));
}

TEST(FramePacing, AFrameLasts29TicksAtTheStart) {
    const Waits waits = run_waits("{ESC}", 100);
    EXPECT_EQ(waits.ticks, std::vector<int>(100, 29));
    // The first tick comes at the standard rate, the handler's new divisor
    // counts from it, then 2899 at 2048 / 1193182 s: 49.78 ms a frame.
    const double expected = 65536 / 1193182.0 + (100 * 29 - 1) * 2048 / 1193182.0;
    EXPECT_NEAR(last_key_time(waits.trace), expected, 0.0015);
}

TEST(FramePacing, TwoUpsInOneFrameMakeOneStepAndTheWaitGoesOn) {
    const Waits waits = run_waits("{WAIT 20}{UP}{WAIT 5}{UP}{ESC}", 3);
    EXPECT_EQ(waits.delays, (std::vector<std::uint16_t>{26, 26, 26}));
    // The wait in progress keeps its delay; the next ones are shorter.
    EXPECT_EQ(waits.ticks, (std::vector<int>{29, 27, 27}));
}

TEST(FramePacing, DownSlowsTheNextFrames) {
    const Waits waits = run_waits("{WAIT 20}{DOWN}{WAIT 100}{DOWN}{ESC}", 3);
    EXPECT_EQ(waits.delays, (std::vector<std::uint16_t>{30, 33, 33}));
    EXPECT_EQ(waits.ticks, (std::vector<int>{29, 31, 34}));
}

TEST(FramePacing, AFrameWhoseTimeRanOutWhileDrawnFollowsAtOnce) {
    int wait = 0;
    const Waits waits = run_waits("{ESC}", 3, 28, [&wait](Sampler& sampler, const int& ticks) {
        // Before the second wait, "drawing" takes 40 ticks.
        if (wait++ == 1) {
            const int start = ticks;
            while (ticks < start + 40) {
                sampler.machine.key_waiting();
            }
        }
    });
    ASSERT_EQ(waits.ticks.size(), 3u);
    EXPECT_EQ(waits.ticks[0], 29);
    EXPECT_LE(waits.ticks[1], 1);
    // The count starts afresh when that wait begins.
    EXPECT_EQ(waits.ticks[1] + waits.ticks[2], 29);
}

TEST(FramePacing, DelayZeroDoesNotWait) {
    const Waits waits = run_waits("{ESC}", 50, 0);
    for (const int ticks : waits.ticks) {
        EXPECT_LE(ticks, 1);
    }
}

// A picture of ten one-row frames, frame k's first pixels spelling k in
// colour numbers (four to a byte).
std::vector<std::uint8_t> numbered_frames() {
    testing::TestPicture picture;
    for (int k = 1; k <= 10; ++k) {
        picture.frames.push_back(testing::TestFrame{.fill = static_cast<std::uint8_t>(k)});
    }
    return testing::picture_bytes(picture);
}

int frame_on_screen(const console::Frame& screen) {
    return testing::palette1_colour(screen, 98, 36) * 4 + testing::palette1_colour(screen, 99, 36);
}

// The keys come 2 ms apart, long before the first frame's time runs out
// (the first ticks come at the standard rate, 55 ms apart): every change of
// frame is one a key made.
TEST(Direction, TheFrameOnTheScreenAfterTheKeys) {
    testing::TestDir data;
    data.write("TROTWELL.PIC", numbered_frames());
    const struct {
        std::string keys;
        int frame;
    } cases[] = {
        {"", 1},
        {"x", 2},           // any other key steps a frame
        {"{KP-}x", 10},     // minus just after frame 1
        {"xxxx{KP-}x", 4},  // minus just after frame 5
        {"--xx", 9},        // minus while backward does nothing
        {"+x", 2},          // plus while forward does nothing
        {"-x+x", 1},        // back to 10, then forward from it
        {"{F1}{LEFT}a", 4},
    };
    for (const auto& c : cases) {
        std::string keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            std::size_t length = 1;
            if (c.keys[i] == '{') {
                length = c.keys.find('}', i) - i + 1;
            }
            keys += "{WAIT 2}" + c.keys.substr(i, length);
            i += length - 1;
        }
        console::testing::RunOptions options;
        options.data_dirs = {data.path().string()};
        options.prepare = testing::start_in_mode_4;
        const auto run = run_on_machine(keys + "{WAIT 2}{ESC}", options);
        EXPECT_EQ(run.result.status, 0) << c.keys;
        EXPECT_EQ(frame_on_screen(run.result.screen), c.frame) << c.keys;
    }
}

}  // namespace
}  // namespace trotwell
