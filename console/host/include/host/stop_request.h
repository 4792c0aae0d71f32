// A request from outside to end the run: SIGTERM, SIGHUP or SIGINT. The
// hosts look for it wherever they wait and end the run as closing the
// window does, so that every output is written.
#pragma once

namespace console {

// Catches the three signals; a second one while the run ends ends the
// process at once.
void catch_stop_signals();
bool stop_requested();
// A descriptor that has bytes to read once a stop was requested, for waits
// on poll; -1 before the signals are caught.
int stop_descriptor();
// Throws ProgramEnd with status 0 once a stop was requested.
void end_if_stop_requested();

}  // namespace console
