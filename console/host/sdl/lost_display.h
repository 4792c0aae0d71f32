// Xlib ends the process with status 1 when its connection to the X server
// breaks (the client killed from outside, the server gone), and when the
// server refuses a request. Watching the display makes the first the run's
// fatal report and lets the program go on after the second.
#pragma once

struct SDL_Window;

namespace console {

// On X, installs Xlib's handlers for a broken connection of the window's
// display, which note the loss and let the program go on to report it, and
// one for refused requests, which passes over them.
void watch_for_lost_display(SDL_Window* window);
// Waits for the server's answer, so that a display gone since Xlib last read
// from it is found lost now.
void check_display();
// The connection broke: SDL's window and video must not be used again.
bool display_lost();

}  // namespace console
