// What the drawing of a landscape carries from one point to the next.
#pragma once

namespace cragmire {

enum class Display {
    enhanced,  // 640 x 350, 16 colours from the landscape palette
    standard,  // 320 x 200, black, cyan, magenta, white
};

// A point of the ground plane: the lattice triangle scaled to corners (0, 0),
// (10000, 0) and apex (5000, 10000).
struct GroundPoint {
    float x = 0;
    float y = 0;
};

// A point of the screen in window coordinates.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The line-start marker of a line that has no point yet.
constexpr int no_point = -999;

struct DrawingState {
    int colour = 0;
    float previous_height = 0;  // true height of the last point, before clamping to sea level
    GroundPoint previous_ground;
    int line_start = no_point;  // screen x of the last point drawn on this line
    ScreenPoint previous_screen;
    ScreenPoint current_screen;
    bool erase_band = false;  // wipe eight pixel rows under what is drawn
};

}  // namespace cragmire
