// What the web host asks of its page (site.js): the clock, the key events,
// waits that give the browser its thread, the canvas and the speaker.
#pragma once

#include <pc/video_adapter.h>
#include <scaling/screen_geometry.h>

#include <span>
#include <string>
#include <string_view>

namespace console::page {

// Main gives the browser its thread back at the run's first wait, and what
// it returns at the run's end would end nothing: the module then exits with
// it, and the page learns that the run has ended (Module.onExit).
void exit_when_main_returns();

double now_ms();
double time_of_day_s();

struct KeyEvent {
    std::string code;  // KeyboardEvent.code
    char32_t character = 0;
    int modifiers = 0;  // 1 Shift, 2 Ctrl, 4 Alt, 8 NumLock
};
// The oldest key event not taken, if any.
bool take_key(KeyEvent& event);
// Resolves after the milliseconds (never, when negative; at once after the
// browser's other tasks, when 0), or sooner when a key event comes.
void wait(double timeout_ms);

// The run has gone on to the program (Module.pvProgram), whose title the
// page shows.
void program_started(std::string_view name, std::string_view title);

void draw(const Frame& frame);
// Keeps the canvas as it is now under the name (Module.pvFrames), for tests
// to compare with the native screenshots.
void keep_frame(std::string_view name);
void message(std::string_view title, std::string_view text);
// The page's size in its pixels, and a resize since the last look.
struct PageSize {
    int width = 0;
    int height = 0;
    bool resized = false;
};
PageSize page_size();
// Places the canvas at the picture's rectangle and the message at the
// notice's box (over the picture: translucent), as the window places them.
void lay_out(const ScreenRect& picture, const ScreenRect& notice, bool see_through);

// The sample rate of the page's audio, once the user has let it start.
int audio_rate();
// Plays the samples at the run's time in seconds (the page keeps a fixed
// latency behind the clock).
void play(std::span<const float> samples, double at);

// Offers the file of the program's file system as a download, its content
// as it is when the user asks for it.
void offer_file(std::string_view path);

}  // namespace console::page
