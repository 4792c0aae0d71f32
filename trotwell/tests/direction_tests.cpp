/*
 * Checks how the next frame number follows from the one shown, playing either way through a range
 * that wraps at both ends. A Direction is turned in place by play_backward and play_forward;
 * next_frame then takes the frame shown and gives the one after it. next_frame leaves the
 * Direction as it is, so the caller has to keep the current frame, which play does by feeding each
 * result back in.
 */
#include "direction.h"

#include <gtest/gtest.h>

#include <vector>

namespace trotwell {
namespace {

// The frames shown after `shown`, `count` of them.
std::vector<int> play(const Direction& direction, int shown, int count) {
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) {
        shown = next_frame(direction, shown);
        frames.push_back(shown);
    }
    return frames;
}

TEST(Direction, ForwardAndBackwardWrap) {
    Direction direction{.first_frame = 1, .last_frame = 4};
    EXPECT_EQ(play(direction, 1, 6), (std::vector<int>{2, 3, 4, 1, 2, 3}));
    play_backward(direction);
    EXPECT_EQ(play(direction, 4, 6), (std::vector<int>{3, 2, 1, 4, 3, 2}));
}

TEST(Direction, MinusTurnsAtTheFrameShown) {
    Direction after_first{.first_frame = 1, .last_frame = 10};
    play_backward(after_first);
    EXPECT_EQ(next_frame(after_first, 1), 10);

    Direction after_fifth{.first_frame = 1, .last_frame = 10};
    play_backward(after_fifth);
    // The run ends on frame 9, so the turn forward below starts from there: 10 follows, then the
    // wrap to 1.
    EXPECT_EQ(play(after_fifth, 5, 6), (std::vector<int>{4, 3, 2, 1, 10, 9}));
    play_forward(after_fifth);
    EXPECT_EQ(play(after_fifth, 9, 3), (std::vector<int>{10, 1, 2}));
}

TEST(Direction, AskingForTheDirectionPlayingChangesNothing) {
    Direction backward{.first_frame = 1, .last_frame = 10};
    play_backward(backward);
    play_backward(backward);
    EXPECT_EQ(backward.step, -1);
    EXPECT_EQ(next_frame(backward, 5), 4);
    Direction forward{.first_frame = 1, .last_frame = 10};
    play_forward(forward);
    EXPECT_EQ(forward.first_frame, 1);
    EXPECT_EQ(next_frame(forward, 5), 6);
}

TEST(Direction, ASingleFrameRepeats) {
    Direction direction{.first_frame = 1, .last_frame = 1};
    EXPECT_EQ(play(direction, 1, 3), (std::vector<int>{1, 1, 1}));
    play_backward(direction);
    EXPECT_EQ(play(direction, 1, 3), (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace trotwell
