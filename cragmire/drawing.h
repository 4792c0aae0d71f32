// The picture: the graphics screen of either display and the wire-frame
// mesh of the landscape drawn on it in three passes.
#pragma once

#include "drawing_state.h"
#include "landscape.h"

#include <console/console.h>

namespace cragmire {

// Switches to the display's graphics mode (clearing it), loads its colours
// and sets the window: x from -10 to 450, y from -250 at the bottom to 100.
void set_up_picture_screen(console::Console& console, Display display);

// Draws the mesh of the landscape: lines of constant x - y from the back to
// the front, wiping a band under each, then lines of constant x and of
// constant y. A key pressed during drawing is read and ends it.
void draw_landscape(console::Console& console, const Landscape& landscape, Display display,
                    DrawingState& state);

}  // namespace cragmire
