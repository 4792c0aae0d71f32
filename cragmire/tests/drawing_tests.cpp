#include "drawing.h"
#include "projection.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <cmath>

namespace cragmire {
namespace {

constexpr std::uint32_t cyan = 0x00AAAA;
constexpr std::uint32_t magenta = 0xAA00AA;

// One level with a hill at (1, 1) and a hollow at (2, 1): the last line
// drawn, y = 1, runs from land through the coast into the water.
void draw_coast(console::Console& console) {
    Landscape landscape;
    landscape.size = 2;
    set_height(landscape, 1, 1, 600);
    set_height(landscape, 2, 1, -600);
    DrawingState state;
    set_up_picture_screen(console, Display::standard);
    draw_landscape(console, landscape, Display::standard, state);
    console.wait_key();
}

// The pixel of a window point on 320 x 200 with the window -10..450 across
// and 100..-250 down.
std::pair<int, int> pixel_of(double x, double y) {
    return {static_cast<int>(std::lround((x + 10) * 319 / 460)),
            static_cast<int>(std::lround((100 - y) * 199 / 350))};
}

// Whether the colour is within one pixel of the window point.
bool colour_near(const console::Frame& frame, double x, double y, std::uint32_t colour) {
    const auto [px, py] = pixel_of(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (frame.pixels[static_cast<std::size_t>((py + dy) * frame.width + px + dx)] ==
                colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(Drawing, EdgeIntoTheWaterKeepsTheLandColourUpToTheCoast) {
    const auto result =
        console::testing::run_headless({"cragmire", "Cragscape", "test"}, draw_coast);
    ASSERT_EQ(result.screen.width, 320);
    // Ground points of (1, 1), the coast half way, and (2, 1) at sea level.
    const ScreenPoint hill = project({2500, 5000}, 600);
    const ScreenPoint coast = project({5000, 5000}, 0);
    const ScreenPoint water = project({7500, 5000}, 0);
    const double land_x = (hill.x + coast.x) / 2.0, land_y = (hill.y + coast.y) / 2.0;
    const double sea_x = (coast.x + water.x) / 2.0, sea_y = (coast.y + water.y) / 2.0;
    EXPECT_TRUE(colour_near(result.screen, land_x, land_y, magenta));
    EXPECT_FALSE(colour_near(result.screen, land_x, land_y, cyan));
    EXPECT_TRUE(colour_near(result.screen, sea_x, sea_y, cyan));
    EXPECT_FALSE(colour_near(result.screen, sea_x, sea_y, magenta));
}

}  // namespace
}  // namespace cragmire
