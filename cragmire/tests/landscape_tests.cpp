/*
 * Checks the generator from the bottom up: the random sequence, the scale of each level, the
 * folding of the triangle into the table, the order of the edges, and then whole landscapes.
 * Expected heights are rebuilt from first_values, which repeats the generator's seeding on its
 * own, so a change to the seeding or to the order of the random draws has to be made in both
 * places. Most comparisons are exact because the same seed must always give the same heights.
 */
#include "landscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cragmire {
namespace {

using Point = std::pair<int, int>;

// The values the landscape draws first for a seed: the state is started at
// seed / 10 and stepped once before the first value.
std::vector<float> first_values(float seed, int count) {
    float state = random_step(seed / 10.0f);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        state = random_step(state);
        values.push_back(state);
    }
    return values;
}

struct SequenceCase {
    float seed;
    std::vector<float> values;
};

// For 1234.5 the state starts at 123.45 and the first product rounds to a fraction of .875. Then
// 0.875 x 9973 = 8726.375 gives 0.375 and 0.375 x 9973 = 3739.875 gives 0.875, so the two
// alternate.
TEST(LandscapeRandom, SeedsGiveTheirKnownSequences) {
    const std::vector<SequenceCase> cases = {
        {10, {0, 0, 0, 0}},                // 1 x 9973 is whole
        {5, {0.5f, 0.5f, 0.5f, 0.5f}},     // 0.5 x 9973 = 4986.5
        {-5, {0.5f, 0.5f, 0.5f, 0.5f}},    // -4986.5 - floor = 0.5
        {4301, {0.5f, 0.5f, 0.5f, 0.5f}},  // product above 2^22: halves only
        {4500, {0, 0, 0, 0}},
        {1234.5f, {0.375f, 0.875f, 0.375f, 0.875f}},
        {9500, {0, 0, 0, 0}},  // above 2^23: whole numbers only
        {3.14159f, {0.753173828125f, 0.40234375f, 0.57421875f, 0.68359375f}},
    };
    for (const SequenceCase& c : cases) {
        // Exact comparison works because the expected fractions are sums of powers of two, which a
        // single holds without rounding.
        EXPECT_EQ(first_values(c.seed, 4), c.values) << "seed " << c.seed;
    }
}

TEST(LandscapeRandom, StepIsTheFractionOfTheProductEvenForNegativeValues) {
    EXPECT_EQ(random_step(0.25f), 0.25f);   // 2493.25
    // Cutting toward zero instead of taking the floor would give -0.25 and break the range [0, 1).
    EXPECT_EQ(random_step(-0.25f), 0.75f);  // -2493.25 - (-2494)
    EXPECT_EQ(random_step(0.0f), 0.0f);
}

// 3e38 x 9973 overflows to infinity, and infinity minus its own floor would be NaN, which would
// then spread through all later values.
TEST(LandscapeRandom, ProductBeyondSinglePrecisionRangeGivesZeroNotNan) {
    EXPECT_EQ(random_step(3e38f), 0.0f);
    EXPECT_EQ(random_step(-3e38f), 0.0f);
}

TEST(LandscapeRandom, SmallSeedsSettleOnMultiplesOf1024thsWithShortPeriod) {
    for (const float seed : {0.1f, 3.14159f, -7.3f, 9.99f, 0.001f, -0.37f}) {
        const std::vector<float> values = first_values(seed, 600);
        // The first 20 values are left out because the sequence may still carry finer fractions
        // there.
        for (std::size_t i = 20; i < values.size(); ++i) {
            const float scaled = values[i] * 1024;
            ASSERT_EQ(scaled, std::floor(scaled)) << "seed " << seed << " step " << i;
            ASSERT_GE(values[i], 0.0f);
            ASSERT_LT(values[i], 1.0f);
        }
        bool repeats = false;
        // Tries each period from 1 upward and stops at the first that fits all the values after
        // the start. Even at 256, 324 pairs are compared, more than one full period. A sequence
        // that settles on one value passes with period 1.
        for (std::size_t period = 1; period <= 256 && !repeats; ++period) {
            repeats = true;
            for (std::size_t i = 20; i + period < values.size(); ++i) {
                repeats = repeats && values[i] == values[i + period];
            }
        }
        EXPECT_TRUE(repeats) << "seed " << seed;
    }
}

TEST(LandscapeScale, LevelScalesMatchTheTable) {
    // The power is rounded before the division: 1.8^2 = 3.24 becomes 3 and gives 3333, 1.8^3 =
    // 5.832 becomes 6 and gives 1666.
    const int expected[] = {5000, 3333, 1666, 1000, 526, 294, 163};
    for (int level = 1; level <= max_levels; ++level) {
        EXPECT_EQ(level_scale(level), expected[level - 1]) << "level " << level;
    }
}

TEST(LandscapeFold, NoTwoPointsShareACellAndRowsStopAtTheMiddle) {
    for (int levels = min_levels; levels <= max_levels; ++levels) {
        const int size = lattice_size(levels);
        std::set<Point> used;
        int highest_row = 0;
        for (int x = 0; x <= size; ++x) {
            for (int y = 0; y <= x; ++y) {
                const Cell cell = folded_cell(size, x, y);
                ASSERT_GE(cell.column, 0);
                ASSERT_LE(cell.column, size);
                ASSERT_GE(cell.row, 0);
                ASSERT_LE(cell.row, size / 2) << "N " << levels << " point " << x << "," << y;
                // insert reports false when the cell is already taken, which is how two points
                // sharing one show up.
                EXPECT_TRUE(used.insert({cell.column, cell.row}).second)
                    << "N " << levels << " point " << x << "," << y;
                highest_row = std::max(highest_row, cell.row);
            }
        }
        // The triangle has (size + 1)(size + 2) / 2 points: 6 for size 2 and 8385 for size 128.
        EXPECT_EQ(used.size(), static_cast<std::size_t>((size + 1) * (size + 2) / 2));
        EXPECT_EQ(highest_row, size / 2);
    }
    EXPECT_EQ(lattice_size(max_levels) / 2, 64);
}

TEST(LandscapeFold, HeightsReadBackThroughTheFold) {
    Landscape landscape;
    landscape.size = lattice_size(max_levels);
    // Gives each point its own value, since y stays below 200, and runs from -9000 to 16600,
    // inside 16 bits.
    auto value_of = [](int x, int y) { return static_cast<std::int16_t>(x * 200 - y - 9000); };
    for (int x = 0; x <= landscape.size; ++x) {
        for (int y = 0; y <= x; ++y) {
            set_height(landscape, x, y, value_of(x, y));
        }
    }
    // Reading starts after the last write, so a point overwritten by a later one is caught.
    for (int x = 0; x <= landscape.size; ++x) {
        for (int y = 0; y <= x; ++y) {
            ASSERT_EQ(height_at(landscape, x, y), value_of(x, y)) << x << "," << y;
        }
    }
}

TEST(LandscapeEdges, EveryPointButTheCornersIsAMidpointOnceAfterItsEnds) {
    for (int levels = min_levels; levels <= max_levels; ++levels) {
        const int size = lattice_size(levels);
        // The three corners count as level 0: they are the only points with a height before the
        // first edge is split.
        std::map<Point, int> level_of = {{{0, 0}, 0}, {{size, 0}, 0}, {{size, size}, 0}};
        int count = 0;
        for (int level = 1; level <= levels; ++level) {
            for_each_level_edge(size, level, [&](const Edge& e) {
                ++count;
                // Comparing doubled midpoints avoids a division that could hide an odd sum.
                EXPECT_EQ(e.from_x + e.to_x, 2 * e.mid_x);
                EXPECT_EQ(e.from_y + e.to_y, 2 * e.mid_y);
                for (const Point& end : {Point{e.from_x, e.from_y}, Point{e.to_x, e.to_y}}) {
                    const auto found = level_of.find(end);
                    // The assertion leaves just this callback, so the walk goes on with the next
                    // edge.
                    ASSERT_NE(found, level_of.end()) << "end not yet set";
                    // Both ends must come from an earlier level, not merely from earlier in the
                    // same one, so a midpoint does not build on a height of its own level.
                    EXPECT_LT(found->second, level);
                }
                EXPECT_TRUE(level_of.insert({{e.mid_x, e.mid_y}, level}).second)
                    << "written twice: " << e.mid_x << "," << e.mid_y;
            });
        }
        // All points of the triangle but the three corners, for example 6 - 3 = 3 for one level.
        EXPECT_EQ(count, (size + 1) * (size + 2) / 2 - 3) << "N " << levels;
        for (const auto& [point, level] : level_of) {
            EXPECT_LE(point.second, point.first);
            EXPECT_LE(point.first, size);
        }
    }
}

TEST(LandscapeEdges, SevenLevelsWrite8382Midpoints) {
    int count = 0;
    for (int level = 1; level <= max_levels; ++level) {
        for_each_level_edge(lattice_size(max_levels), level, [&](const Edge&) { ++count; });
    }
    // 129 x 130 / 2 = 8385 points less the three corners.
    EXPECT_EQ(count, 8382);
}

TEST(LandscapeEdges, TwoLevelsVisitMidpointsInPassOrder) {
    std::vector<Point> order;
    for (int level = 1; level <= 2; ++level) {
        // The size stays 4 at both levels; a higher level splits shorter edges of the same
        // lattice.
        for_each_level_edge(4, level, [&](const Edge& e) { order.push_back({e.mid_x, e.mid_y}); });
    }
    const std::vector<Point> expected = {
        {2, 0}, {4, 2}, {2, 2},  // level 1: passes A, B, C
        {1, 0}, {3, 0}, {3, 2},  // level 2, pass A
        {4, 1}, {4, 3}, {2, 1},  // pass B, x descending
        {1, 1}, {3, 3}, {3, 1},  // pass C
    };
    EXPECT_EQ(order, expected);
}

TEST(LandscapeGenerate, OneLevelGivesThreeHeightsFromThreeValuesInOrder) {
    for (const float seed : {3.14159f, 0.1f, -7.3f, 5.0f}) {
        const std::vector<float> r = first_values(seed, 3);
        Landscape landscape;
        generate_landscape(landscape, 1, seed, [](std::string_view) {});
        // The midpoints in pass order A, B, C, so point i takes random value i.
        const Point points[] = {{1, 0}, {2, 1}, {1, 1}};
        for (int i = 0; i < 3; ++i) {
            // The ends are corners at height 0, so the average adds nothing and the height is the
            // offset alone, from -1249 to just under 1251.
            const float expected = std::nearbyint(2500.0f * r[i] - 1249.0f);
            EXPECT_EQ(height_at(landscape, points[i].first, points[i].second), expected)
                << "seed " << seed << " point " << i;
        }
        EXPECT_EQ(height_at(landscape, 0, 0), 0);
        EXPECT_EQ(height_at(landscape, 2, 0), 0);
        EXPECT_EQ(height_at(landscape, 2, 2), 0);
    }
}

// Seed 10 makes the random values all 0, so each offset is the lowest of its level. Point (3, 2)
// lies between two heights of -1249 and gets -1249 - 832 = -2081; (1, 0) lies between 0 and -1249
// and gets -624 - 832 = -1456.
TEST(LandscapeGenerate, SeedTenSinksTheLandscapeInAFixedPattern) {
    Landscape landscape;
    generate_landscape(landscape, 2, 10, [](std::string_view) {});
    // Level 1 adds -1249 to averages of 0; level 2 adds -832 to averages
    // truncated toward zero (-1249 / 2 = -624).
    const std::map<Point, int> expected = {
        {{2, 0}, -1249}, {{4, 2}, -1249}, {{2, 2}, -1249}, {{1, 0}, -1456},
        {{3, 0}, -1456}, {{3, 2}, -2081}, {{4, 1}, -1456}, {{4, 3}, -1456},
        {{2, 1}, -2081}, {{1, 1}, -1456}, {{3, 3}, -1456}, {{3, 1}, -2081},
    };
    for (const auto& [point, height] : expected) {
        EXPECT_EQ(height_at(landscape, point.first, point.second), height)
            << point.first << "," << point.second;
    }
}

// Seed 5 holds the random value at 0.5, the middle of its range.
TEST(LandscapeGenerate, SeedFiveCentresEveryOffsetOneAboveTheAverage) {
    Landscape landscape;
    generate_landscape(landscape, 1, 5, [](std::string_view) {});
    // 0 + 2500 x 0.5 - 1249
    EXPECT_EQ(height_at(landscape, 1, 0), 1);
    EXPECT_EQ(height_at(landscape, 2, 1), 1);
    EXPECT_EQ(height_at(landscape, 1, 1), 1);
}

TEST(LandscapeGenerate, WritesOneProgressLinePerLevel) {
    Landscape landscape;
    std::vector<std::string> lines;
    generate_landscape(landscape, 3, 1.5f,
                       [&](std::string_view line) { lines.emplace_back(line); });
    // The blank after the number is part of the reported line.
    const std::vector<std::string> expected = {"Working on level 1 ", "Working on level 2 ",
                                               "Working on level 3 "};
    EXPECT_EQ(lines, expected);
}

TEST(LandscapeGenerate, SameLevelsAndSeedGiveTheSameLandscapeAfterAnyOther) {
    Landscape first;
    generate_landscape(first, 7, 2.71828f, [](std::string_view) {});
    Landscape reused;
    generate_landscape(reused, 7, 6.5f, [](std::string_view) {});
    // Makes sure the seven-level run left something at (8, 0); if it were 0 already, the check
    // after the three-level run would prove nothing.
    ASSERT_NE(height_at(reused, 8, 0), 0);
    generate_landscape(reused, 3, 1.25f, [](std::string_view) {});
    // The corner (size, 0) was an ordinary midpoint of the seven-level picture.
    EXPECT_EQ(height_at(reused, 8, 0), 0);
    generate_landscape(reused, 7, 2.71828f, [](std::string_view) {});
    // Compares the full table, including cells outside the triangle, after the object has held two
    // other landscapes.
    EXPECT_EQ(reused.cells, first.cells);
}

TEST(LandscapeGenerate, HeightsStayWithinTheOffsetsOfAllLevels) {
    // The offsets add up to less than 3100 either way.
    for (const float seed : {0.1f, 3.14159f, -7.3f, 1234.5f, 10.0f, 3e38f}) {
        Landscape landscape;
        // An average cannot lie outside its two ends, so each level widens the extremes by at most
        // its own offset. Seed 10 gives the lowest offsets throughout, and 3e38 overflows in the
        // first step and must still give finite heights.
        generate_landscape(landscape, 7, seed, [](std::string_view) {});
        for (int x = 0; x <= landscape.size; ++x) {
            for (int y = 0; y <= x; ++y) {
                const int h = height_at(landscape, x, y);
                ASSERT_GT(h, -3100) << "seed " << seed;
                ASSERT_LT(h, 3100) << "seed " << seed;
            }
        }
    }
}

}  // namespace
}  // namespace cragmire
