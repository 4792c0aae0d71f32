/*
 * Checks the wheel's arithmetic with fixed numbers in place of chance: the segment over a pointer
 * column, the length of a spin, the pointer's way between columns 1 and 297, and the shuffle.
 * run_steps joins the planned number of steps to step_pointer, so that the end of a whole spin can
 * be worked out by hand.
 */
#include "wheel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quibblo {
namespace {

TEST(SegmentUnderPointer, TakesTheSegmentAboveTheTip) {
    const struct {
        int pointer_x;
        int segment;
    } cases[] = {{1, 1}, {12, 1}, {13, 2}, {28, 2}, {29, 3}, {154, 10}, {253, 17}, {297, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(segment_under_pointer(c.pointer_x), c.segment) << c.pointer_x;
    }
}

TEST(SegmentLabel, NamesTheSpecialSegments) {
    EXPECT_EQ(segment_label(segment_bankrupt), "Bank");
    EXPECT_EQ(segment_label(segment_free_spin), "Free");
    EXPECT_EQ(segment_label(segment_lose_turn), "Lose");
    EXPECT_EQ(segment_label(1000), "1000");
    EXPECT_EQ(segment_label(150), "150");
}

TEST(PlanSpin, DrawsOneHundredToNineHundredNinetyNineSteps) {
    const struct {
        float random;
        int steps;
        float slow_down;
    } cases[] = {{0.0f, 100, 10.0f}, {0.5f, 550, 1000.0f / 550}, {0.9999999f, 999, 1000.0f / 999}};
    for (const auto& c : cases) {
        const SpinPlan plan = plan_spin(c.random);
        EXPECT_EQ(plan.steps, c.steps) << c.random;
        EXPECT_FLOAT_EQ(plan.slow_down, c.slow_down) << c.random;
    }
}

// Where a spin of that many steps leaves the pointer (the last step does
// not move it), and how often it turned.
struct SpinEnd {
    int pointer_x;
    int direction;
    int turns;
    int least_x;
    int most_x;
};

// step_pointer changes the column and the direction in place, and its result adds 1 to turns when
// the pointer turned. The starting column counts towards least_x and most_x.
SpinEnd run_steps(int pointer_x, int direction, int steps) {
    SpinEnd end{pointer_x, direction, 0, pointer_x, pointer_x};
    for (; steps > 1; --steps) {
        end.turns += step_pointer(end.pointer_x, end.direction);
        end.least_x = std::min(end.least_x, end.pointer_x);
        end.most_x = std::max(end.most_x, end.pointer_x);
    }
    return end;
}

TEST(StepPointer, OneHundredStepsFromTheStartEndAt253) {
    // 100 steps make 99 moves: 154 + 99 = 253, short of the turn at 297.
    const SpinEnd end = run_steps(154, 1, plan_spin(0.0f).steps);
    EXPECT_EQ(end.pointer_x, 253);
    EXPECT_EQ(end.turns, 0);
    EXPECT_EQ(segment_under_pointer(end.pointer_x), 17);
}

TEST(StepPointer, TurnsBeyondEitherEnd) {
    int x = 296;
    int direction = 1;
    // The step that reaches 297 is itself the turn: the column still moves, and the direction
    // flips in the same call.
    EXPECT_TRUE(step_pointer(x, direction));
    EXPECT_EQ(x, 297);
    EXPECT_EQ(direction, -1);
    EXPECT_FALSE(step_pointer(x, direction));
    EXPECT_EQ(x, 296);
    // The direction is still -1 from the first turn, so this step goes left and turns at 1.
    x = 2;
    EXPECT_TRUE(step_pointer(x, direction));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(direction, 1);
}

TEST(StepPointer, ALongSpinBouncesOffBothEndsAndStaysOnTheWheel) {
    const SpinEnd end = run_steps(154, 1, plan_spin(0.9999999f).steps);
    EXPECT_EQ(end.turns, 3);
    EXPECT_EQ(end.least_x, 1);
    EXPECT_EQ(end.most_x, 297);
    // 998 moves: 143 right to 297, 296 left to 1, 296 right to 297, 263 left.
    EXPECT_EQ(end.pointer_x, 34);
    EXPECT_EQ(end.direction, -1);
}

TEST(ShuffleWheel, SwapsTheDrawnPairsInOrder) {
    std::array<float, wheel_segments> wheel = wheel_start;
    // Two swaps: segments 1 and 19, then 3 and 3.
    const std::vector<float> tape = {0.01f, 0.0f, 0.99f, 0.11f, 0.12f};
    std::size_t next = 0;
    // at() throws if the shuffle draws too often, and the check of next catches too few draws.
    shuffle_wheel(wheel, [&] { return tape.at(next++); });
    EXPECT_EQ(next, tape.size());
    EXPECT_EQ(wheel[0], 1000);
    EXPECT_EQ(wheel[18], 750);
    EXPECT_EQ(wheel[2], segment_bankrupt);
    // Swapping segment 3 with itself must change nothing, so all but the two ends stay as they
    // began.
    EXPECT_TRUE(std::equal(wheel.begin() + 1, wheel.end() - 1, wheel_start.begin() + 1));
}

}  // namespace
}  // namespace quibblo
