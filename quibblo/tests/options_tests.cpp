/*
 * Calls next_colours through one full cycle: the palette alternates on each step and the
 * background moves on every second one, wrapping from 15 to 0.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quibblo {
namespace {

TEST(ColourCycle, StepsThroughAll32PairsAndBack) {
    Options options;
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < 32; ++i) {
        next_colours(options);
        order.emplace_back(options.background, options.palette);
    }
    const std::vector<std::pair<int, int>> start = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), order.begin()));
    EXPECT_EQ(order[28], std::make_pair(15, 0));
    EXPECT_EQ(order[29], std::make_pair(15, 1));
    EXPECT_EQ(order[30], std::make_pair(0, 0));
    EXPECT_EQ(order[31], std::make_pair(0, 1));
    // 16 backgrounds times 2 palettes make 32, so no pair may repeat.
    EXPECT_EQ(std::set(order.begin(), order.end()).size(), 32u);
}

}  // namespace
}  // namespace quibblo
