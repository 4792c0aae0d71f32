/*
 * Turns a true height into a colour number and works out how one step along a mesh line is drawn.
 * sea_level_step compares the new height with the one kept in the drawing state, interpolates the
 * coast point if the sign changed, and flattens water to height 0. The colour still comes from the
 * true height, so depth shows as shade.
 */
#include "sea_level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cragmire {

namespace {

constexpr int band_height = 175;
constexpr int shallowest_water = 7;
constexpr int deepest_water = 1;
constexpr int lowest_land = 8;
constexpr int highest_land = 15;
constexpr float snow_line = 750;

constexpr int standard_water = 1;
constexpr int standard_land = 2;
constexpr int standard_snow = 3;

}  // namespace

int height_colour(float z, Display display) {
    if (display == Display::standard) {
        if (z < 0) {
            return standard_water;
        }
        return z < snow_line ? standard_land : standard_snow;
    }
    // The sign test below uses z, not h: -0.3 rounds to 0 but still gets water shade 7. A height
    // of -600 gives -600 / 175 = -3 and shade 4, and 600 gives land shade 11.
    const int h = static_cast<int>(std::nearbyint(z));
    if (z < 0) {
        return std::max(shallowest_water - std::abs(h / band_height), deepest_water);
    }
    return std::min(h / band_height + lowest_land, highest_land);
}

SeaLevelStep sea_level_step(const DrawingState& state, GroundPoint point, float z,
                            Display display) {
    SeaLevelStep step;
    // Height 0 counts as land. At the start of a line there is no edge to cross, whatever previous
    // height the state still holds.
    const bool crosses = state.line_start != no_point && (state.previous_height < 0) != (z < 0);
    if (crosses) {
        // The share of the way from the new point back to the previous one: z = -600 after 600
        // gives -600 / -1200 = 0.5. The divisor cannot be 0, since just one of the two heights is
        // negative.
        const float k = z / (z - state.previous_height);
        step.crossing = GroundPoint{(state.previous_ground.x - point.x) * k + point.x,
                                    (state.previous_ground.y - point.y) * k + point.y};
    }
    step.colour = height_colour(z, display);
    step.height = z >= 0 ? z : 0.0f;
    return step;
}

}  // namespace cragmire
