// Xlib ends the process with status 1 when its connection to the X server
// breaks (the window destroyed from outside, the server gone). Watching the
// display makes that the run's fatal report instead.
#pragma once

namespace console {

// On X, installs Xlib's handler for a broken connection: it throws
// FatalError, so the run ends as any fatal error ends it.
void watch_for_lost_display();
// The connection broke: SDL's window and video must not be used again.
bool display_lost();

}  // namespace console
