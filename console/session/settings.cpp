/*
 * Builds one Settings from four sources, each laid over the one before: the settings file, what
 * the window remembered, the environment and the command line. Apart from the remembered state
 * they share setting_table, whose rows hold an option, its variable, a number range and the
 * function that parses and stores a value. read_settings runs the sources in that order, then
 * collects the remaining arguments and settles key clashes. A bad line of the file becomes a
 * warning, while a bad variable or option leaves read_settings as std::invalid_argument. The help
 * text is printed from the same table.
 */
#include <session/settings.h>

#include <files/input_file.h>
#include <pc/pc.h>
#include <printing/paper.h>
#include <session/window_memory.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace console {

namespace {

// Handed to read_input_file as the size limit of the settings file; a failure there ends as a
// warning in apply_settings_file, not as an error.
constexpr std::size_t settings_file_limit_bytes = 64 * kibibyte;
// The bad lines of a settings file that are each a warning; the rest are
// counted.
constexpr std::size_t bad_lines_told_max = 10;

// Read in both directions, by adapter_named and by adapter_name, so one row here is enough for a
// name to be both parsed and written. The message in adapter_setting lists the names by hand and
// has to follow a change.
constexpr std::pair<Adapter, std::string_view> adapter_names[] = {{Adapter::ega, "ega"},
                                                                  {Adapter::cga, "cga"},
                                                                  {Adapter::mono, "mono"},
                                                                  {Adapter::other, "other"}};

}  // namespace

// Exact match, with case: "EGA" gives nullopt. The caller decides whether an unknown name is an
// error.
std::optional<Adapter> adapter_named(std::string_view name) {
    for (const auto& [adapter, own] : adapter_names) {
        if (own == name) {
            return adapter;
        }
    }
    return std::nullopt;
}

std::string_view adapter_name(Adapter adapter) {
    for (const auto& [own, name] : adapter_names) {
        if (own == adapter) {
            return name;
        }
    }
    // Reached only for a value without a row in adapter_names; the answer is then the name of the
    // default adapter.
    return "ega";
}

namespace {

// The order is the cycle of next_scaler, and scaler_named finds only what is listed. A new scaler
// needs an entry here as well as a case in scaler_name.
constexpr Scaler scalers[] = {Scaler::sharp, Scaler::integer, Scaler::smooth, Scaler::crt};

// The words match with case, so "Yes" throws. An empty value is false, which makes a variable that
// is set to nothing switch the flag off instead of failing.
bool flag_value(std::string_view name, std::string_view value) {
    if (value == "1" || value == "yes" || value == "true" || value == "on") {
        return true;
    }
    if (value.empty() || value == "0" || value == "no" || value == "false" || value == "off") {
        return false;
    }
    throw std::invalid_argument(std::string(name) +
                                ": not a yes-or-no value: " + std::string(value));
}

// std::to_chars without a precision writes the fewest digits that read back as the same double, so
// a limit of 0.1 shows as "0.1" and 3600 as "3600". 32 characters hold any double in this form,
// which is why the result is used without an error check.
std::string shortest(double number) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, number);
    return std::string(text, end.ptr);
}

// Reads the whole value as a number within low and high, both included. Text that is no number,
// has something after the number or is out of range ends in the same message, which states the
// range.
double number_setting(std::string_view name, const std::string& value, double low, double high) {
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(value, &used);
    } catch (const std::exception&) {
        // std::stod throws both for text without a number and for one too large for a double. Zero
        // characters used then fails the size comparison below for any value that is not empty.
        used = 0;
    }
    // "5x" is refused because only one of its two characters was used. The range test is written
    // as a negated "inside", since std::stod accepts "nan" and a NaN compares false with both
    // limits; testing for "outside" would let it through.
    if (used != value.size() || value.empty() || !(number >= low && number <= high)) {
        throw std::invalid_argument(std::string(name) + ": not a number from " + shortest(low) +
                                    " to " + shortest(high) + ": " + value);
    }
    return number;
}

// An empty value would throw here, as no adapter has an empty name; the adapter row of the table
// puts in the default before it calls this.
Adapter adapter_setting(std::string_view name, const std::string& value) {
    if (const std::optional<Adapter> adapter = adapter_named(value)) {
        return *adapter;
    }
    throw std::invalid_argument(std::string(name) + ": one of ega, cga, mono, other: " + value);
}

// Messages name the setting as the user wrote it: the variable or the option.
// An empty value is the default, as for a setting not given.
using Apply = void (*)(Settings& settings, const Setting& setting, std::string_view name,
                       const std::string& value);

// A number in the setting's range, or the default for an empty value.
template <class Number>
Number number_in_range(const Setting& setting, std::string_view name, const std::string& value,
                       Number fallback) {
    // The row's high limit has to fit Number, because the cast comes after the range check:
    // 4294967295 for the seed is the largest std::uint32_t. A cast to an integer type drops a
    // fraction, so a seed of 7.9 becomes 7.
    return value.empty()
               ? fallback
               : static_cast<Number>(number_setting(name, value, setting.low, setting.high));
}

// Splits at colons and drops empty parts: "a::b:" gives "a" and "b", and an empty value gives no
// directories.
std::vector<std::string> data_dirs_of(const std::string& value) {
    std::vector<std::string> dirs;
    std::size_t start = 0;
    // With "a:" the first round takes "a" and sets start to 2, equal to the size. The second round
    // finds an empty part and moves start to 3, which ends the loop. Without the clamp to
    // value.size(), npos + 1 would wrap to 0 and the loop would begin again.
    while (start <= value.size()) {
        const std::size_t colon = std::min(value.find(':', start), value.size());
        if (colon > start) {
            dirs.push_back(value.substr(start, colon - start));
        }
        start = colon + 1;
    }
    return dirs;
}

// Turns the empty value into the default itself, unlike adapter_setting, so the table row passes
// the value on unchecked.
Scaler scaler_setting(std::string_view name, const std::string& value) {
    if (value.empty()) {
        return default_settings().scaler;
    }
    const std::optional<Scaler> scaler = scaler_named(value);
    if (!scaler) {
        throw std::invalid_argument(std::string(name) +
                                    ": one of sharp, integer, smooth, crt: " + value);
    }
    return *scaler;
}

Paper paper_setting(std::string_view name, const std::string& value) {
    if (value.empty()) {
        return default_settings().paper;
    }
    const std::optional<Paper> paper = paper_named(value);
    if (!paper) {
        throw std::invalid_argument(std::string(name) + ": one of letter, a4, greenbar: " + value);
    }
    return *paper;
}

// A value that parse reads, or std::invalid_argument naming the setting.
template <class Parse>
auto parsed(std::string_view name, Parse parse, const std::string& value) {
    // The parsers of keys and pad targets know nothing of settings. Their message gets the name in
    // front here, so a wrong key reads like "--key.mute: not a key: Foo".
    try {
        return parse(value);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string(name) + ": " + error.what());
    }
}

// Gives members.size() for a name that is not in the list, so a caller that indexes with the
// result must pass one of the members.
std::size_t member_index(std::span<const std::string_view> members, std::string_view member) {
    return static_cast<std::size_t>(std::find(members.begin(), members.end(), member) -
                                    members.begin());
}

// Every setting, in the order --help lists them.
constexpr Setting setting_table[] = {
    {"headless", "PV_HEADLESS", "", 0, 0, "no window and no sound device, virtual clock",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.headless = flag_value(name, value);
     }},
    {"session", "PV_SESSION", "", 0, 0,
     "headless: a program started in this one's place runs\n"
     "next, as in the window (default: the run ends there)",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.session = flag_value(name, value);
     }},
    {"keys", "PV_KEYS", "FILE", 0, 0, "key script typed before the keyboard",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.keys = value;
     }},
    {"random", "PV_RANDOM", "FILE", 0, 0, "random tape: numbers in [0, 1) used first",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.random = value;
     }},
    {"seed", "PV_SEED", "N", 0, 4294967295.0, "fixed seed instead of the clock",
     [](Settings& s, const Setting& setting, std::string_view name, const std::string& value) {
         // The empty value is handled before the call, so the fallback of 0 is never used. The
         // default seed is an optional and could not be passed as a std::uint32_t.
         s.seed = value.empty()
                      ? default_settings().seed
                      : std::optional(number_in_range<std::uint32_t>(setting, name, value, 0));
     }},
    {"clock", "PV_CLOCK", "S", 0, 86399.99, "headless time of day at start (seconds)",
     [](Settings& s, const Setting& setting, std::string_view name, const std::string& value) {
         // Number is deduced from the default, so the field's own type decides how the parsed
         // double is stored.
         s.clock = number_in_range(setting, name, value, default_settings().clock);
     }},
    {"screenshot", "PV_SCREENSHOT", "FILE", 0, 0, "PNG of the screen at the end",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.screenshot = value;
     }},
    {"textdump", "PV_TEXTDUMP", "FILE", 0, 0, "text of the screen at the end",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.textdump = value;
     }},
    {"trace", "PV_TRACE", "FILE", 0, 0, "event log",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.trace = value;
     }},
    {"wav", "PV_WAV", "FILE", 0, 0, "everything the speaker played",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.wav = value;
     }},
    {"printer", "PV_PRINTER", "SINK", 0, 0,
     "file, |command, FILE.pdf or none (default PRINTER.TXT)",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         // An empty value selects the sink "none" here, not the default printer, so PV_PRINTER set
         // to nothing differs from PV_PRINTER not set.
         s.printer = value.empty() ? "none" : value;
     }},
    {"printer2", "PV_PRINTER2", "SINK", 0, 0, "second printer port (default none)",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.printer2 = value.empty() ? "none" : value;
     }},
    {"print-idle", "PV_PRINT_IDLE", "S", 0.1, 3600,
     "a print job ends after S seconds idle (default 2)",
     [](Settings& s, const Setting& setting, std::string_view name, const std::string& value) {
         s.print_idle_s = number_in_range(setting, name, value, default_settings().print_idle_s);
     }},
    {"paper", "PV_PAPER", "P", 0, 0, "paper of PDF printouts: letter, a4 or greenbar",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.paper = paper_setting(name, value);
     }},
    {"adapter", "PV_ADAPTER", "A", 0, 0, "ega, cga, mono or other",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.adapter = value.empty() ? default_settings().adapter : adapter_setting(name, value);
     }},
    {"data", "PV_DATA", "DIRS", 0, 0, "extra data directories, colon-separated",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         // Replaces the whole list. Directories from the settings file are gone once the variable
         // or the option names its own.
         s.data_dirs = data_dirs_of(value);
     }},
    {"fullscreen", "PV_FULLSCREEN", "", 0, 0, "start the window fullscreen",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.fullscreen = flag_value(name, value);
     }},
    {"scale", "PV_SCALE", "N", 1, 16, "window of N times 320 x 240 (default: fit the desktop)",
     [](Settings& s, const Setting& setting, std::string_view name, const std::string& value) {
         // Parsed first: a bad number throws before the remembered place is dropped, and both
         // fields stay as they were.
         s.scale = number_in_range(setting, name, value, default_settings().scale);
         // A size asked for wins over the one the window was left at.
         s.window_place.reset();
     }},
    {"scaler", "PV_SCALER", "S", 0, 0, "sharp (default), integer, smooth or crt",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.scaler = scaler_setting(name, value);
     }},
    {"no-aspect", "PV_NO_ASPECT", "", 0, 0, "square pixels instead of the 4:3 picture",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         // The option is the negative of the field: a bare --no-aspect arrives as "1" and stores
         // false, while "0" or an empty value turns the aspect back on.
         s.aspect = !flag_value(name, value);
     }},
    {"mute", "PV_MUTE", "", 0, 0, "start with the sound off",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.mute = flag_value(name, value);
     }},
    {"volume", "PV_VOLUME", "N", 0, 100, "speaker volume, 0 to 100 (default 100)",
     [](Settings& s, const Setting& setting, std::string_view name, const std::string& value) {
         s.volume = number_in_range(setting, name, value, default_settings().volume);
     }},
    {"reset-window", "PV_RESET_WINDOW", "", 0, 0,
     "forget the scaler, sound, size and place the window\nwas left with",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.reset_window = flag_value(name, value);
     }},
    {"capture-dir", "PV_CAPTURE_DIR", "DIR", 0, 0,
     "folder of the window's screenshots and recordings\n(default the current directory)",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.capture_dir = value;
     }},
    {"screenshot-aspect", "PV_SCREENSHOT_ASPECT", "", 0, 0,
     "window screenshots as the 640 x 480 picture, not at\n"
     "the screen's own resolution with its aspect stored",
     [](Settings& s, const Setting&, std::string_view name, const std::string& value) {
         s.screenshot_aspect = flag_value(name, value);
     }},
    {"record", "PV_RECORD", "FILE", 0, 0, "write the keys typed in the window as a key script",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.record = value;
     }},
    {"capture-video", "PV_CAPTURE_VIDEO", "FILE", 0, 0,
     "MP4 of the screen and the speaker, in the window or\n"
     "headless, from the start to the end of the run",
     [](Settings& s, const Setting&, std::string_view, const std::string& value) {
         s.capture_video = value;
     }},
    {"key.ACTION", "PV_KEY_ACTION", "KEYS", 0, 0,
     "keys of a window action, comma-separated, or none\n"
     "(--key.screenshot=Ctrl+F5,PrintScreen); ACTION: help,\n"
     "fullscreen, screenshot, record, gif, video, mute,\n"
     "pause, scaler, volume-down, volume-up",
     nullptr, window_action_names,
     [](Settings& s, std::string_view member, std::string_view name, const std::string& value) {
         // The dereference needs a member that action_named knows. It holds because callers take
         // member from this row's own list, window_action_names, which action_named searches too.
         const WindowAction action = *action_named(member);
         if (value.empty()) {
             // Back to the built-in keys, and also no longer counted as bound by the user, which
             // matters when clashes are settled. To leave an action without keys the value is
             // "none".
             s.window_keys.reset(action);
         } else {
             // The list is parsed before bind is entered, so a bad key leaves the earlier binding
             // in place.
             s.window_keys.bind(action, parsed(name, parse_key_list, value));
         }
     }},
    {"pad.BUTTON", "PV_PAD_BUTTON", "KEY", 0, 0,
     "what a gamepad button gives: a key (ENTER, ESC, Y), a\n"
     "window action (help, pause) or none; BUTTON: a, b, x,\n"
     "y, start, back",
     nullptr, pad_button_names,
     [](Settings& s, std::string_view member, std::string_view name, const std::string& value) {
         // The member comes from this row's own list, so the index is within pad_button_names;
         // targets is indexed in the same order.
         const std::size_t button = member_index(pad_button_names, member);
         s.pad.targets[button] = value.empty() ? PadMapping::default_targets()[button]
                                               : parsed(name, parse_pad_target, value);
     }},
};

// The result of an option lookup. Both fields refer to tables of static storage, not to the text
// searched for, so they outlive the argument or line they were found with.
struct FoundSetting {
    const Setting* setting = nullptr;
    std::string_view member;  // of a family
};

// A family's names up to the placeholder: "key." of key.ACTION.
std::string_view member_prefix(std::string_view name, char separator) {
    // Looks for the last separator, as the variable's prefix has one of its own: "PV_KEY_ACTION"
    // gives "PV_KEY_". A name without a separator gives an empty prefix, since npos + 1 is 0.
    return name.substr(0, name.rfind(separator) + 1);
}

// The environment name of one member: volume-down of key.ACTION becomes "PV_KEY_" and then
// "VOLUME_DOWN". read_settings uses it both to look variables up and to set them, so the two
// always agree.
std::string member_variable(const Setting& setting, std::string_view member) {
    std::string variable(member_prefix(setting.variable, '_'));
    for (const char c : member) {
        variable += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return variable;
}

void apply_setting(Settings& settings, const FoundSetting& found, std::string_view name,
                   const std::string& value) {
    // A family's row has a null apply, so the member function has to be tested for first.
    if (found.setting->apply_member) {
        found.setting->apply_member(settings, found.member, name, value);
    } else {
        found.setting->apply(settings, *found.setting, name, value);
    }
}

// Takes the name without its dashes and with '-' between words; apply_settings_text converts
// underscores before it calls this. Names match exactly, with case and without abbreviations.
std::optional<FoundSetting> find_option(std::string_view option) {
    for (const Setting& setting : setting_table) {
        if (setting.members.empty()) {
            if (setting.option == option) {
                return FoundSetting{&setting, {}};
            }
            continue;
        }
        const std::string_view prefix = member_prefix(setting.option, '.');
        for (const std::string_view member : setting.members) {
            // "key.mute" matches as 4 + 4 characters. The size test keeps prefix and member from
            // overlapping or leaving a gap between them, which the start and end tests alone would
            // allow. The placeholder "key.ACTION" itself is not an option.
            if (option.size() == prefix.size() + member.size() && option.starts_with(prefix) &&
                option.ends_with(member)) {
                return FoundSetting{&setting, member};
            }
        }
    }
    return std::nullopt;
}

// A file that cannot be read is a warning, unless it is not there at all.
void apply_settings_file(Settings& settings, const std::string& path) {
    std::string contents;
    try {
        contents = read_input_file(path, "settings file", settings_file_limit_bytes);
    } catch (const std::runtime_error& error) {
        std::error_code ignored;
        // symlink_status does not follow a link, so a link to a missing target counts as present
        // and is warned about. The error code is there to keep the check from throwing inside the
        // handler.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            settings.warnings.push_back(std::string(error.what()) + "; the file is ignored");
        }
        return;
    }
    apply_settings_text(settings, contents, path);
}

}  // namespace

// Applies "name = value" lines in order, so the later of two lines for a setting wins. A bad line
// adds a warning and leaves its setting as it was; the lines after it are still read.
void apply_settings_text(Settings& settings, std::string_view contents, const std::string& path) {
    std::size_t bad_lines = 0;
    std::string_view rest = contents;
    // The number is stepped in the loop header, so that blank lines and comments, which continue
    // early, are counted and warnings give the line as an editor shows it.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view text = trimmed(rest.substr(0, end));
        // The last line may lack its newline: end is then rest.size(), and end + 1 would be past
        // what remove_prefix allows.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const auto warn = [&](const std::string& why) {
            // Counts past the limit too, because the closing warning needs the total: 13 bad lines
            // give ten warnings and then "3 more".
            if (++bad_lines <= bad_lines_told_max) {
                settings.warnings.push_back(path + " line " + std::to_string(number) + ": " + why +
                                            "; line ignored");
            }
        };
        // The first equals sign divides the line, so a value may contain further ones.
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            warn("not a \"name = value\" line");
            continue;
        }
        const std::string_view written = trimmed(text.substr(0, equals));
        std::string name(written);
        for (char& c : name) {
            // Lets print_idle stand for print-idle. The converted copy is only for the lookup;
            // messages use the name as written.
            c = c == '_' ? '-' : c;
        }
        const std::optional<FoundSetting> found = find_option(name);
        if (!found) {
            warn("unknown setting " + std::string(written));
            continue;
        }
        try {
            // Blanks around the value are not part of it, and "name =" passes an empty value,
            // which most rows take as their default.
            apply_setting(settings, *found, written, std::string(trimmed(text.substr(equals + 1))));
        } catch (const std::invalid_argument& error) {
            warn(error.what());
        }
    }
    if (bad_lines > bad_lines_told_max) {
        settings.warnings.push_back(path + ": " + std::to_string(bad_lines - bad_lines_told_max) +
                                    " more bad lines ignored; correct or remove them");
    }
}

std::string_view scaler_name(Scaler scaler) {
    switch (scaler) {
        case Scaler::sharp:
            return "sharp";
        case Scaler::integer:
            return "integer";
        case Scaler::smooth:
            return "smooth";
        case Scaler::crt:
            return "crt";
    }
    // Only a value outside the enumeration gets here; without this return the function would end
    // without a result.
    return "sharp";
}

// Compares with what scaler_name writes, so a name that is written can be read back.
std::optional<Scaler> scaler_named(std::string_view name) {
    const auto* found = std::find_if(std::begin(scalers), std::end(scalers),
                                     [&](Scaler s) { return scaler_name(s) == name; });
    return found == std::end(scalers) ? std::nullopt : std::optional(*found);
}

// Steps through scalers and wraps: sharp, integer, smooth, crt, then sharp again.
Scaler next_scaler(Scaler scaler) {
    const auto* at = std::find(std::begin(scalers), std::end(scalers), scaler);
    return at + 1 == std::end(scalers) || at == std::end(scalers) ? scalers[0] : at[1];
}

// The folder in the variable comes first, then under_home below HOME. A variable set to nothing
// counts as not set. Without either the result is empty, which callers must take as "no such
// file"; nothing here checks or creates the folder.
std::string user_file_path(const char* variable, std::string_view under_home,
                           std::string_view file) {
    const char* set = std::getenv(variable);
    std::string folder;
    if (set && *set) {
        folder = set;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/" + std::string(under_home);
    } else {
        return {};
    }
    return folder + "/pellanorvixam/" + std::string(file);
}

std::string settings_file_path() {
    return user_file_path("XDG_CONFIG_HOME", ".config", "settings.conf");
}

// Also what an empty value falls back to in the table's functions. An empty variable or option
// therefore undoes what the settings file said instead of keeping it.
Settings default_settings() {
    Settings settings;
    settings.adapter = Adapter::ega;
    settings.paper = Paper::letter;
    return settings;
}

namespace {

// Whether --reset-window or PV_RESET_WINDOW is given: known before the
// environment and the options are taken, which then win over what the
// window remembered.
bool resets_window(int argc, const char* const* argv) {
    // Walks the arguments by the same rules as read_settings, and the two have to stay in step.
    // Later options win over earlier ones and over the variable: --reset-window=0 cancels
    // PV_RESET_WINDOW=1. Unknown options are passed over here, as read_settings reports them.
    bool reset = false;
    if (const char* value = std::getenv("PV_RESET_WINDOW")) {
        reset = flag_value("PV_RESET_WINDOW", value);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--" || argument.substr(0, 2) != "--") {
            break;
        }
        const std::string_view body = argument.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view option = body.substr(0, equals);
        const std::optional<FoundSetting> found = find_option(option);
        if (option == "reset-window") {
            reset = equals == std::string_view::npos ||
                    flag_value("--reset-window", body.substr(equals + 1));
        } else if (found && equals == std::string_view::npos && !found->setting->argument.empty()) {
            // Without this step, "--keys --reset-window" would take the file name of --keys for an
            // option, and "--keys FILE --reset-window" would stop at FILE.
            ++i;  // the option's value
        }
    }
    return reset;
}

}  // namespace

// Throws std::invalid_argument for a bad variable, an unknown option or a missing or bad value. It
// also changes the process environment, as options are written back to their variables.
Settings read_settings(int argc, const char* const* argv) {
    Settings settings = default_settings();
    if (const std::string file = settings_file_path(); !file.empty()) {
        apply_settings_file(settings, file);
    }
    if (!resets_window(argc, argv)) {
        apply_window_memory(settings, read_window_memory(settings.warnings));
    }
    for (const Setting& setting : setting_table) {
        if (setting.members.empty()) {
            // getenv needs a terminated string, which a string_view does not promise, hence the
            // copy. A variable set to nothing is not null and is applied as an empty value.
            if (const char* value = std::getenv(std::string(setting.variable).c_str())) {
                setting.apply(settings, setting, setting.variable, value);
            }
            continue;
        }
        for (const std::string_view member : setting.members) {
            const std::string variable = member_variable(setting, member);
            if (const char* value = std::getenv(variable.c_str())) {
                setting.apply_member(settings, member, variable, value);
            }
        }
    }
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // "--" is dropped and everything after it is an argument, even if it begins with dashes.
        // The first argument without dashes ends the options as well, but is kept.
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument.substr(0, 2) != "--") {
            break;
        }
        const std::string_view body = argument.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view option = body.substr(0, equals);
        // These two are not in setting_table, so they have to be caught before the lookup calls
        // them unknown. Reading goes on, and a bad option after --help still throws.
        if (option == "help" || option == "version") {
            (option == "help" ? settings.help : settings.version) = true;
            continue;
        }
        const std::optional<FoundSetting> found = find_option(option);
        if (!found) {
            throw std::invalid_argument("unknown option --" + std::string(option));
        }
        std::string value;
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else if (found->setting->argument.empty()) {
            // A flag never takes the next argument: in "--mute 0" the 0 ends the options and
            // becomes the first argument. Switching a flag off takes "--mute=0".
            value = "1";
        } else if (i + 1 < argc) {
            // The next argument is the value whatever it looks like, even with dashes in front.
            // The step of i keeps it from being read as an option.
            value = argv[++i];
        } else {
            throw std::invalid_argument("--" + std::string(option) + " needs a value");
        }
        apply_setting(settings, *found, "--" + std::string(option), value);
        const std::string variable = found->member.empty()
                                         ? std::string(found->setting->variable)
                                         : member_variable(*found->setting, found->member);
        // Makes the environment agree with the option, for later getenv calls and for child
        // processes that inherit it. The variables were already applied above, so the value is not
        // applied twice.
        setenv(variable.c_str(), value.c_str(), 1);
    }
    for (; i < argc; ++i) {
        settings.arguments.emplace_back(argv[i]);
    }
    // Has to wait until every source has been applied: a clash between file and variable may be
    // gone once an option rebinds one of the actions.
    for (std::string& warning : settings.window_keys.settle_clashes()) {
        settings.warnings.push_back(std::move(warning));
    }
    return settings;
}

// The table is a constant of static storage, so the span stays valid for the whole run.
std::span<const Setting> all_settings() {
    return setting_table;
}

std::string settings_help() {
    constexpr std::size_t help_column = 22;
    std::string help;
    for (const Setting& setting : setting_table) {
        std::string first = "  --" + std::string(setting.option);
        if (!setting.argument.empty()) {
            first += " " + std::string(setting.argument);
        }
        // Two blanks at least part an option from its help, or the help
        // goes on the next line.
        if (first.size() + 2 > help_column) {
            help += first + '\n';
            first.clear();
        }
        // Pads to the column, or makes a fully blank start after the option went on its own line.
        first.resize(help_column, ' ');
        std::string_view text = setting.help;
        // Further lines of a help text are indented to the same column, so the table's strings
        // hold bare newlines without blanks.
        for (bool line_one = true; !text.empty(); line_one = false) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            help += (line_one ? first : std::string(help_column, ' ')) +
                    std::string(text.substr(0, end)) + '\n';
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    return help;
}

}  // namespace console
