/*
 * Checks the arithmetic of frame pacing without a machine or a real timer. tick counts towards a
 * delay and raises a flag when a frame is due, slower and faster work out the next delay, and
 * on_timer_interrupt ties tick to the timer: it updates TimerState and Pacing and returns what its
 * caller has to do, namely pass the interrupt on or reprogram the timer.
 */
#include "pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace trotwell {
namespace {

// The ticks between two raisings of the frame-due flag.
std::vector<int> ticks_between_frames(std::uint16_t delay, int frames) {
    Pacing pacing;
    pacing.tick_delay = delay;
    std::vector<int> lengths;
    int ticks = 0;
    while (static_cast<int>(lengths.size()) < frames) {
        tick(pacing);
        ++ticks;
        if (pacing.frame_due) {
            // The caller has to clear the flag; left up, it would end the next count after a
            // single tick.
            pacing.frame_due = false;
            lengths.push_back(ticks);
            ticks = 0;
        }
    }
    return lengths;
}

TEST(TickRoutine, AFrameLastsTheDelayPlusOneTicks) {
    EXPECT_EQ(ticks_between_frames(28, 3), (std::vector<int>{29, 29, 29}));
    EXPECT_EQ(ticks_between_frames(1, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(ticks_between_frames(0, 3), (std::vector<int>{1, 1, 1}));
}

TEST(Speed, DownFromTheStartDelay) {
    std::vector<std::uint16_t> delays;
    std::uint16_t delay = start_frame_delay;
    for (int press = 0; press < 15; ++press) {
        delay = slower(delay);
        delays.push_back(delay);
    }
    // Each press adds a tenth, rounded down: 28 + 2 = 30, 30 + 3 = 33, and 42 + 4 = 46.
    EXPECT_EQ(delays, (std::vector<std::uint16_t>{30, 33, 36, 39, 42, 46, 50, 55, 60, 66, 72, 79,
                                                  86, 94, 103}));
}

TEST(Speed, The76thDownJumpsToTheLongestDelay) {
    std::uint16_t delay = start_frame_delay;
    for (int press = 1; press < 76; ++press) {
        delay = slower(delay);
    }
    // A tenth more would be 29913 + 2991 = 32904. That is past 32767, and the delay goes to 65535
    // instead.
    EXPECT_EQ(delay, 29913);
    EXPECT_EQ(slower(delay), 65535);
}

TEST(Speed, UpFromTheStartDelayReachesZeroAfter24Presses) {
    std::vector<std::uint16_t> delays;
    std::uint16_t delay = start_frame_delay;
    for (int press = 0; press < 24; ++press) {
        delay = faster(delay);
        delays.push_back(delay);
    }
    // From 28 to 20 a press takes off 2, a tenth rounded down; from 20 on it takes off 1. That
    // makes 4 + 20 = 24 presses to zero, where the delay stays.
    EXPECT_EQ(std::vector<std::uint16_t>(delays.begin(), delays.begin() + 6),
              (std::vector<std::uint16_t>{26, 24, 22, 20, 19, 18}));
    EXPECT_EQ(delays[22], 1);
    EXPECT_EQ(delays[23], 0);
    EXPECT_EQ(faster(0), 0);
}

TEST(Speed, ThresholdsAndTheCeiling) {
    const struct {
        std::uint16_t delay;
        std::uint16_t up;
        std::uint16_t down;
    } cases[] = {
        {20, 19, 21},          {21, 19, 22},          {22, 20, 24},          {0, 0, 1},
        {32767, 29491, 65535}, {58982, 53084, 64880}, {64880, 58392, 65535}, {65535, 58982, 65535},
    };
    // At 20 and 21 a press down adds 1, and from 22 a tenth. A delay already above 32767 grows
    // normally, 58982 + 5898 = 64880, until the sum would pass 65535.
    for (const auto& c : cases) {
        EXPECT_EQ(faster(c.delay), c.up) << c.delay;
        EXPECT_EQ(slower(c.delay), c.down) << c.delay;
    }
}

TEST(TimerHandler, SwitchesToTheFastRateAtItsFirstInterrupt) {
    TimerState timer;
    Pacing pacing;
    timer.tick_routine_on = true;
    timer.desired_divisor = fast_divisor;
    const InterruptActions first = on_timer_interrupt(timer, pacing);
    EXPECT_TRUE(first.pass_on);
    EXPECT_TRUE(first.reprogram);
    EXPECT_EQ(timer.current_divisor, fast_divisor);
    EXPECT_FALSE(timer.pass_on_always);
    EXPECT_FALSE(on_timer_interrupt(timer, pacing).reprogram);
}

TEST(TimerHandler, PassesEvery32ndTickOnAtTheFastRate) {
    TimerState timer{.desired_divisor = fast_divisor,
                     .current_divisor = fast_divisor,
                     .pass_on_always = false,
                     .tick_routine_on = true};
    Pacing pacing;
    // Longer than the 96 interrupts below, so no frame falls due and tick_count can be read as the
    // plain number of ticks.
    pacing.tick_delay = 1000;
    std::vector<int> passed_on;
    for (int interrupt = 1; interrupt <= 96; ++interrupt) {
        if (on_timer_interrupt(timer, pacing).pass_on) {
            passed_on.push_back(interrupt);
        }
    }
    EXPECT_EQ(passed_on, (std::vector<int>{32, 64, 96}));
    // The tick routine ran on all 96 interrupts, including those not passed on.
    EXPECT_EQ(pacing.tick_count, 96);
}

TEST(TimerHandler, RunsNoTickRoutineBeforeItIsOn) {
    TimerState timer;
    Pacing pacing;
    pacing.tick_delay = 5;
    // The interrupt is still passed on while the tick routine is off.
    EXPECT_TRUE(on_timer_interrupt(timer, pacing).pass_on);
    EXPECT_EQ(pacing.tick_count, 0);
}

}  // namespace
}  // namespace trotwell
