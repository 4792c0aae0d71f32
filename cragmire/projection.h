// The view of the landscape: scaled, turned by 30 degrees in the ground
// plane, tilted by 36 degrees and projected without perspective.
#pragma once

#include "drawing_state.h"

namespace cragmire {

// The screen point of ground point (x, y) at height z.
ScreenPoint project(GroundPoint ground, float z);

}  // namespace cragmire
