#include "projection.h"

#include <gtest/gtest.h>

namespace cragmire {
namespace {

struct ProjectionCase {
    GroundPoint ground;
    float z;
    ScreenPoint screen;
};

// Expected points from screen x = 0.5 x0 + 0.8660254 y0 and screen y =
// 0.8090170 z0 - 0.5877853 (0.8660254 x0 - 0.5 y0), scaled by 0.04, floored.
TEST(Projection, GroundCornersAndRaisedPoints) {
    const ProjectionCase cases[] = {
        {{0, 0}, 0, {0, 0}},               // near corner
        {{10000, 0}, 0, {200, -204}},      // right corner: -203.61
        {{5000, 10000}, 0, {446, 15}},     // apex, turned past the upright: 446.41, 15.75
        {{0, 0}, 1000, {0, 32}},           // 32.36
        {{10000, 0}, 1000, {200, -172}},   // -171.25
        {{5000, 10000}, 1000, {446, 48}},  // 48.11
        {{5000, 0}, 600, {100, -83}},      // -82.39
        {{2500, 5000}, 300, {223, 17}},    // 223.21, 17.58
    };
    for (const ProjectionCase& c : cases) {
        const ScreenPoint p = project(c.ground, c.z);
        EXPECT_EQ(p.x, c.screen.x) << c.ground.x << "," << c.ground.y << "," << c.z;
        EXPECT_EQ(p.y, c.screen.y) << c.ground.x << "," << c.ground.y << "," << c.z;
    }
}

}  // namespace
}  // namespace cragmire
