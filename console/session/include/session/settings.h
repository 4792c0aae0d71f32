// The platform's settings: a settings file, environment variables, or the
// same given as options in front of the program's own arguments.
#pragma once

#include <session/pad_buttons.h>
#include <session/window_bindings.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class Adapter;
enum class Paper;

// How the window scales the emulated screen: sharp (whole-factor enlargement
// stepped down linearly), integer (whole multiples of the rows, the columns
// as sharp at 4:3), smooth (bilinear),
// crt (sharp with scan lines and a slight glow).
enum class Scaler { sharp, integer, smooth, crt };
std::string_view scaler_name(Scaler scaler);
// The one after it, the first after the last: what Ctrl+F10 picks.
Scaler next_scaler(Scaler scaler);

// The scaler of its name, if it is one.
std::optional<Scaler> scaler_named(std::string_view name);

// What the window keeps from one session to the next in its state file
// (window_memory.h): what the user last chose in it; unset where nothing was.
struct WindowMemory {
    struct Place {
        int x = 0;  // of the window when not fullscreen
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Place&) const = default;
    };
    std::optional<Scaler> scaler;
    std::optional<bool> mute;
    std::optional<int> volume;
    std::optional<bool> fullscreen;
    std::optional<Place> place;
    bool operator==(const WindowMemory&) const = default;
};

// The adapter of a setting's value (ega, cga, mono, other), and back.
std::optional<Adapter> adapter_named(std::string_view name);
std::string_view adapter_name(Adapter adapter);

struct Settings {
    bool headless = false;
    bool session = false;  // headless: a program started in another's place runs next
    std::string keys;      // key script file
    std::string random;    // random tape file
    std::optional<std::uint32_t> seed;
    // An unseeded run's own seed: drawn from the clock at the start of a run
    // in the window, or read from the recording of one; each RANDOMIZE then
    // takes the next state that it gives.
    std::optional<std::uint32_t> drawn_seed;
    double clock = 43200;    // headless time of day at start, seconds
    std::string screenshot;  // PNG at the end of the run
    std::string textdump;
    std::string trace;
    std::string wav;
    std::string printer = "PRINTER.TXT";
    std::string printer2 = "none";
    Paper paper;              // of PDF printer sinks
    double print_idle_s = 2;  // a print job ends after this long without output
    Adapter adapter;
    std::vector<std::string> data_dirs;
    bool fullscreen = false;
    int scale = 0;  // 0: fit the desktop
    // Where the window opens, as it was left; none when a scale is asked for.
    std::optional<WindowMemory::Place> window_place;
    WindowMemory remembered;    // as read at the start; empty after --reset-window
    bool reset_window = false;  // what the window remembered is not read
    Scaler scaler = Scaler::sharp;
    bool aspect = true;  // 4:3 whatever the mode; false: square pixels
    bool mute = false;
    int volume = 100;                // of the speaker, 0 to 100
    std::string capture_dir;         // of the window's screenshots and recordings; empty: here
    bool screenshot_aspect = false;  // window screenshots as the 640 x 480 picture
    std::string record;              // key script written from what is typed in the window
    std::string capture_video;       // MP4 of the screen and the speaker
    WindowBindings window_keys;      // key.ACTION
    PadMapping pad;                  // pad.BUTTON
    bool help = false;
    bool version = false;
    std::vector<std::string> arguments;  // the program's own, options removed
    std::vector<std::string> warnings;   // the settings file's bad lines
};

// A setting: its option (the settings file's key, with _ for -), its
// variable, the argument --help shows (empty for a yes-or-no flag), the
// range of a number, its line of --help (lines parted by newlines), and how
// a value given as NAME (the variable or option as written) is taken.
//
// A family of settings has members: its option and variable end in a
// placeholder after the last '.' or '_' (key.ACTION, PV_KEY_ACTION), which
// a member's name takes (key.volume-down, PV_KEY_VOLUME_DOWN), and
// apply_member takes its values instead of apply.
struct Setting {
    std::string_view option;
    std::string_view variable;
    std::string_view argument;
    double low;
    double high;
    std::string_view help;
    void (*apply)(Settings& settings, const Setting& setting, std::string_view name,
                  const std::string& value);
    std::span<const std::string_view> members = {};
    void (*apply_member)(Settings& settings, std::string_view member, std::string_view name,
                         const std::string& value) = nullptr;
};

// Every setting, in the order --help lists them.
std::span<const Setting> all_settings();
// The options' lines of --help, from the table.
std::string settings_help();

// $VARIABLE/pellanorvixam/FILE, by default under the folder of the home
// (the XDG folders: XDG_CONFIG_HOME and .config); empty without a home.
std::string user_file_path(const char* variable, std::string_view under_home,
                           std::string_view file);
// $XDG_CONFIG_HOME/pellanorvixam/settings.conf, by default under
// ~/.config; empty without a home.
std::string settings_file_path();

Settings default_settings();

// The lines of a settings file, "name = value" with the options' names ('_'
// for '-'); blank lines and lines starting with '#' are skipped. A bad line
// is a warning naming the file and the line, the first ten of them, then a
// count of the rest.
void apply_settings_text(Settings& settings, std::string_view contents, const std::string& path);

// Reads the settings file (when there is one), what the window remembered
// (unless --reset-window is given), the environment, then the options in
// front of the arguments (which win and are exported to the environment, so
// that a program started in place inherits them); then a window key bound
// to two actions is a warning. Throws std::invalid_argument for a bad value
// or an unknown option.
Settings read_settings(int argc, const char* const* argv);

}  // namespace console
