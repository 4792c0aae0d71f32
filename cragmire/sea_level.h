// Colours by height and the step that puts water at sea level and finds
// where an edge meets the coast.
#pragma once

#include "drawing_state.h"

#include <optional>

namespace cragmire {

// Enhanced: seven water shades 1-7 (deepest 1) and eight land shades 8-15
// in bands of 175; standard: water 1, land 2, land from 750 up 3.
int height_colour(float z, Display display);

struct SeaLevelStep {
    // Where the edge from the previous point crosses sea level; drawn at
    // height 0 in the colour before the step.
    std::optional<GroundPoint> crossing;
    int colour = 0;    // the colour from this point on
    float height = 0;  // the height to draw the point at: z, or 0 under water
};

// The step for ground point at true height z on the line the state is on.
// The caller then keeps the colour, z as the previous height and the point
// as the previous ground point.
SeaLevelStep sea_level_step(const DrawingState& state, GroundPoint point, float z, Display display);

}  // namespace cragmire
