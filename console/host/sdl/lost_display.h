// Xlib ends the process with status 1 when its connection to the X server
// breaks (the window destroyed from outside, the server gone), and when the
// server refuses a request. Watching the display makes the first the run's
// fatal report and lets the program go on after the second.
#pragma once

namespace console {

// On X, installs Xlib's handler for a broken connection, which throws
// FatalError so that the run ends as any fatal error ends it, and one for
// refused requests, which passes over them.
void watch_for_lost_display();
// The connection broke: SDL's window and video must not be used again.
bool display_lost();

}  // namespace console
