/*
 * Checks the colour bands of height_colour and the way sea_level_step follows a drawn line across
 * the coast. Each test runs a table of cases, or one case, through the function and compares the
 * outcome exactly or, for the crossing's coordinates, to float precision. The step tests first
 * fill a DrawingState with the end of the line so far, since the step is worked out from that
 * state and the new point.
 */
#include "sea_level.h"

#include <gtest/gtest.h>

#include <optional>

namespace cragmire {
namespace {

// One height with the colour expected on each display; the enhanced display has 15 bands where the
// standard one has 3.
struct ColourCase {
    float z;
    int enhanced;
    int standard;
};

// The heights sit on both sides of a band's edge: 174 gives 8 and 175 gives 9, while -174 gives 7
// and -175 gives 6. -0.4 must already count as water, so a fraction below zero may not be cut to
// 0. 3000 and -3000 show that the outermost bands have no end.
TEST(HeightColour, BandsOfBothDisplays) {
    const ColourCase cases[] = {
        {-0.4f, 7, 1}, {-1, 7, 1},    {-174, 7, 1},  {-175, 6, 1},  {-349, 6, 1},  {-350, 5, 1},
        {-1049, 2, 1}, {-1050, 1, 1}, {-3000, 1, 1}, {0, 8, 2},     {174, 8, 2},   {175, 9, 2},
        {749, 12, 2},  {750, 12, 3},  {1224, 14, 3}, {1225, 15, 3}, {3000, 15, 3},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(height_colour(c.z, Display::enhanced), c.enhanced) << "z " << c.z;
        EXPECT_EQ(height_colour(c.z, Display::standard), c.standard) << "z " << c.z;
    }
}

// The state before the step, the new point with its height z, and the expected step. An empty
// crossing means that the line stays on one side of the coast.
struct StepCase {
    const char* name;
    int line_start;
    float previous_height;
    GroundPoint previous;
    GroundPoint point;
    float z;
    std::optional<GroundPoint> crossing;
    int colour;  // enhanced
    float height;
};

// The crossing divides the segment in proportion to the two heights. From 300 down to -100 over x
// 0 to 400 it lies at 300 / (300 + 100) = 0.75 of the way, x = 300. Water comes back with height
// 0, but its colour follows the real depth: -50 gives 7, where 0 would give 8.
TEST(SeaLevelStep, CrossingsColoursAndClamping) {
    const StepCase cases[] = {
        {"first point of a line never crosses",
         no_point,
         -500,
         {0, 0},
         {100, 0},
         300,
         std::nullopt,
         9,
         300},
        {"land to land", 12, 100, {0, 0}, {100, 0}, 200, std::nullopt, 9, 200},
        {"water to water is drawn at sea level",
         12,
         -100,
         {0, 0},
         {100, 0},
         -50,
         std::nullopt,
         7,
         0},
        {"sea level counts as land", 12, 0, {0, 0}, {100, 0}, 10, std::nullopt, 8, 10},
        {"land to water a quarter of the way back",
         12,
         300,
         {0, 0},
         {400, 0},
         -100,
         GroundPoint{300, 0},
         7,
         0},
        {"water to land", 12, -300, {1000, 2000}, {2000, 0}, 100, GroundPoint{1750, 500}, 8, 100},
        {"water to exactly sea level ends at the point",
         12,
         -100,
         {0, 0},
         {100, 100},
         0,
         GroundPoint{100, 100},
         8,
         0},
        {"deep water after land",
         12,
         1300,
         {5000, 0},
         {5000, 100},
         -1300,
         GroundPoint{5000, 50},
         1,
         0},
    };
    for (const StepCase& c : cases) {
        DrawingState state;
        state.line_start = c.line_start;
        state.previous_height = c.previous_height;
        state.previous_ground = c.previous;
        // No case expects colour 4, so a step that merely handed back the old colour would fail.
        state.colour = 4;
        const SeaLevelStep step = sea_level_step(state, c.point, c.z, Display::enhanced);
        // The assertion ends the test on a mismatch, so the dereferences below are reached only
        // when both crossings hold a value.
        ASSERT_EQ(step.crossing.has_value(), c.crossing.has_value()) << c.name;
        if (c.crossing) {
            EXPECT_FLOAT_EQ(step.crossing->x, c.crossing->x) << c.name;
            EXPECT_FLOAT_EQ(step.crossing->y, c.crossing->y) << c.name;
        }
        EXPECT_EQ(step.colour, c.colour) << c.name;
        EXPECT_EQ(step.height, c.height) << c.name;
    }
}

// Height 0 counts as land, so coming from -20 there is a crossing and the colour is land's 2; the
// enhanced display would give 8 for the same point.
TEST(SeaLevelStep, StandardDisplayColoursTheCoastPoint) {
    DrawingState state;
    state.line_start = 5;
    state.previous_height = -20;
    const SeaLevelStep step = sea_level_step(state, {10, 10}, 0, Display::standard);
    ASSERT_TRUE(step.crossing);
    EXPECT_EQ(step.colour, 2);
}

}  // namespace
}  // namespace cragmire
