// What the window and the browser show around the program, by the same
// rules in both: where the 4:3 picture goes, where a notice goes and what it
// says, and what the window keys do to the scaler, the sound and the title.
#pragma once

#include <scaling/screen_geometry.h>

#include <string>
#include <string_view>
#include <vector>

namespace console {

// How long a notice stays.
inline constexpr double notice_s = 2;
// A notice's text cell at scale 1, pixels.
inline constexpr int notice_cell_width_px = 8;
inline constexpr int notice_cell_height_px = 16;

// A notice's lines in a box of text cells (8 x 16 pixels at scale 1), a
// blank cell either side and half a cell above and below.
struct NoticeLayout {
    std::vector<std::string> lines;  // as shown: too long ones end in "..."
    ScreenRect box;                  // in the window; empty when nothing fits
    int scale = 1;                   // of the cells
    bool over_picture = false;       // then drawn translucent
};

// The notice for a window of the size whose picture is at the rectangle: in
// the margin below the picture, above it or beside it where one holds the
// box, else at the window's top edge over the picture. Lines too long for
// the window end in "...", as does the last that fits when they are too many.
NoticeLayout notice_layout(std::string_view text, int window_width, int window_height,
                           const ScreenRect& picture);
// The line shortened to at most columns characters, its end "..." when cut.
std::string shortened(std::string_view line, int columns);

// The sound as the window keys find it.
struct SoundState {
    bool device = true;  // false: there is no sound device
    bool muted = false;
    int volume = 100;
};
inline constexpr int volume_step = 10;
// The volume one step up or down, within 0 to 100.
int volume_stepped(int volume, bool up);
// What the sound keys tell: "Sound on", "Sound off", "Volume 90%", or "No
// sound device" where there is none.
std::string mute_notice(const SoundState& sound);
std::string volume_notice(const SoundState& sound);
// "Scaler: sharp", of the scaler's name.
std::string scaler_notice(std::string_view scaler);

// What the list of window keys shows under the keys.
struct WindowStatus {
    std::string_view scaler;  // its name
    SoundState sound;
    std::string capture_dir;           // empty: the current directory
    std::vector<std::string> running;  // captures running, e.g. "recording keys to FILE"
};
std::string window_keys_overlay(std::string_view keys_help, const WindowStatus& status);

// The window's title: the program's, and " - paused" while it is.
std::string window_title(std::string_view program_title, bool paused);

}  // namespace console
