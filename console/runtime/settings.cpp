/*
 * Builds the settings of a run in layers, each overriding the one before: defaults, the settings
 * file, the PV_ environment variables, then the command line. Every layer after the defaults
 * passes its values through apply, which checks them and throws std::invalid_argument on a bad
 * one. For a line of the file that becomes a warning and reading goes on; for a variable or an
 * option the exception leaves read_settings. The name tables here also serve the conversions
 * between adapters or scalers and their names.
 */
#include "settings.h"

#include "../pc/pc.h"
#include "../printing/paper.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace console {

namespace {

// Read in both directions, by adapter_named and adapter_name, so one row per adapter keeps the two
// in agreement.
constexpr std::pair<Adapter, std::string_view> adapter_names[] = {{Adapter::ega, "ega"},
                                                                  {Adapter::cga, "cga"},
                                                                  {Adapter::mono, "mono"},
                                                                  {Adapter::other, "other"}};

}  // namespace

// The match is exact, case included: "ega" is found, "EGA" gives nullopt.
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
    // Reached only by a value without a row in the table; the fallback is the adapter that
    // default_settings picks.
    return "ega";
}

namespace {

// One setting under its two outside names. With flag set, the option takes no separate value on
// the command line: naming it alone means "1".
struct SettingName {
    std::string_view option;
    std::string_view variable;
    bool flag;
};

// A name listed here is accepted from all three sources, but takes effect only through a branch of
// apply with the same option text. Names use '-', since the settings file's '_' is turned into '-'
// before the lookup.
constexpr SettingName setting_names[] = {
    {"headless", "PV_HEADLESS", true},
    {"session", "PV_SESSION", true},
    {"keys", "PV_KEYS", false},
    {"random", "PV_RANDOM", false},
    {"seed", "PV_SEED", false},
    {"clock", "PV_CLOCK", false},
    {"screenshot", "PV_SCREENSHOT", false},
    {"textdump", "PV_TEXTDUMP", false},
    {"trace", "PV_TRACE", false},
    {"wav", "PV_WAV", false},
    {"printer", "PV_PRINTER", false},
    {"printer2", "PV_PRINTER2", false},
    {"adapter", "PV_ADAPTER", false},
    {"data", "PV_DATA", false},
    {"fullscreen", "PV_FULLSCREEN", true},
    {"scale", "PV_SCALE", false},
    {"mute", "PV_MUTE", true},
    {"paper", "PV_PAPER", false},
    {"print-idle", "PV_PRINT_IDLE", false},
    {"volume", "PV_VOLUME", false},
    {"capture-dir", "PV_CAPTURE_DIR", false},
    {"screenshot-aspect", "PV_SCREENSHOT_ASPECT", true},
    {"record", "PV_RECORD", false},
    {"capture-video", "PV_CAPTURE_VIDEO", false},
    {"scaler", "PV_SCALER", false},
    {"no-aspect", "PV_NO_ASPECT", true},
};

// The order is the one next_scaler steps through, and the "scaler" setting accepts only the
// scalers listed here.
constexpr Scaler scalers[] = {Scaler::sharp, Scaler::integer, Scaler::smooth, Scaler::crt};

bool flag_value(std::string_view name, std::string_view value) {
    if (value == "1" || value == "yes" || value == "true" || value == "on") {
        return true;
    }
    // An empty value counts as no, so a variable that is set but empty turns its flag off.
    if (value.empty() || value == "0" || value == "no" || value == "false" || value == "off") {
        return false;
    }
    throw std::invalid_argument(std::string(name) +
                                ": not a yes-or-no value: " + std::string(value));
}

// Used for the limits in messages: to_chars without a precision gives the fewest digits that read
// back as the same double, so 0.1 prints as "0.1" and 3600 as "3600".
std::string shortest(double number) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, number);
    return std::string(text, end.ptr);
}

// Both limits are allowed. Every failure, stod's out_of_range included, comes out as
// invalid_argument, the one type that apply_settings_file catches.
double number_setting(std::string_view name, const std::string& value, double low, double high) {
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use, so "12x" gives used 2 against a size of 3
    // and is refused. The range test is written as a negation because NaN fails both comparisons
    // and is thereby refused too.
    if (used != value.size() || value.empty() || !(number >= low && number <= high)) {
        throw std::invalid_argument(std::string(name) + ": not a number from " + shortest(low) +
                                    " to " + shortest(high) + ": " + value);
    }
    return number;
}

Adapter adapter_setting(std::string_view name, const std::string& value) {
    if (const std::optional<Adapter> adapter = adapter_named(value)) {
        return *adapter;
    }
    throw std::invalid_argument(std::string(name) + ": one of ega, cga, mono, other: " + value);
}

// Messages name the setting as the user wrote it: the variable or the option.
void apply(Settings& settings, std::string_view option, std::string_view name,
           const std::string& value) {
    // Each value is checked before it is stored, so a throw leaves the setting as it was. An
    // option that no branch takes changes nothing and reports nothing.
    if (option == "headless")
        settings.headless = flag_value(name, value);
    else if (option == "session")
        settings.session = flag_value(name, value);
    else if (option == "keys")
        settings.keys = value;
    else if (option == "random")
        settings.random = value;
    else if (option == "seed")
        settings.seed = static_cast<std::uint32_t>(number_setting(name, value, 0, 4294967295.0));
    else if (option == "clock")
        settings.clock = number_setting(name, value, 0, 86399.99);
    else if (option == "screenshot")
        settings.screenshot = value;
    else if (option == "textdump")
        settings.textdump = value;
    else if (option == "trace")
        settings.trace = value;
    else if (option == "wav")
        settings.wav = value;
    else if (option == "printer")
        settings.printer = value.empty() ? "none" : value;
    else if (option == "printer2")
        settings.printer2 = value.empty() ? "none" : value;
    else if (option == "paper") {
        const std::optional<Paper> paper = paper_named(value);
        if (!paper) {
            throw std::invalid_argument(std::string(name) +
                                        ": one of letter, a4, greenbar: " + value);
        }
        settings.paper = *paper;
    } else if (option == "print-idle")
        settings.print_idle_s = number_setting(name, value, 0.1, 3600);
    else if (option == "adapter")
        settings.adapter = adapter_setting(name, value);
    else if (option == "data") {
        // A new list replaces the one from an earlier layer instead of adding to it.
        settings.data_dirs.clear();
        std::size_t start = 0;
        while (start <= value.size()) {
            // Without a further colon, find gives npos and min makes it the end of the text. Empty
            // parts are dropped: "a::b" gives a and b, and an empty value leaves no directories.
            const std::size_t colon = std::min(value.find(':', start), value.size());
            if (colon > start) {
                settings.data_dirs.push_back(value.substr(start, colon - start));
            }
            start = colon + 1;
        }
    } else if (option == "fullscreen")
        settings.fullscreen = flag_value(name, value);
    else if (option == "scale")
        settings.scale = static_cast<int>(number_setting(name, value, 1, 16));
    else if (option == "mute")
        settings.mute = flag_value(name, value);
    else if (option == "volume")
        settings.volume = static_cast<int>(number_setting(name, value, 0, 100));
    else if (option == "capture-dir")
        settings.capture_dir = value;
    else if (option == "screenshot-aspect")
        settings.screenshot_aspect = flag_value(name, value);
    else if (option == "record")
        settings.record = value;
    else if (option == "capture-video")
        settings.capture_video = value;
    else if (option == "scaler") {
        const auto* found = std::find_if(std::begin(scalers), std::end(scalers),
                                         [&](Scaler s) { return scaler_name(s) == value; });
        if (found == std::end(scalers)) {
            throw std::invalid_argument(std::string(name) +
                                        ": one of sharp, integer, smooth, crt: " + value);
        }
        settings.scaler = *found;
    } else if (option == "no-aspect")
        settings.aspect = !flag_value(name, value);
}

// The pointer is into the constant table, so it stays valid for the whole run; nullptr means an
// unknown name.
const SettingName* find_option(std::string_view option) {
    for (const SettingName& setting : setting_names) {
        if (setting.option == option) {
            return &setting;
        }
    }
    return nullptr;
}

// Returns a view into the caller's text, valid only as long as that is. Stripping '\r' lets files
// with CRLF line ends work, as the file is opened in binary mode.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Lines "name = value" with the options' names ('_' for '-'); blank lines
// and lines starting with '#' are skipped. A bad line is a warning.
void apply_settings_file(Settings& settings, const std::string& path) {
    // A file that cannot be opened yields no lines, so a missing settings file passes without a
    // warning.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const auto warn = [&](const std::string& why) {
            settings.warnings.push_back(path + " line " + std::to_string(number) + ": " + why +
                                        "; line ignored");
        };
        // The first '=' splits the line, so a value may itself contain '='.
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            warn("not a \"name = value\" line");
            continue;
        }
        // Kept beside the converted name so that warnings show the user's spelling: print_idle is
        // looked up as print-idle but reported as print_idle.
        const std::string_view written = trimmed(text.substr(0, equals));
        std::string name(written);
        for (char& c : name) {
            c = c == '_' ? '-' : c;
        }
        const SettingName* setting = find_option(name);
        if (setting == nullptr) {
            warn("unknown setting " + std::string(written));
            continue;
        }
        try {
            apply(settings, setting->option, written,
                  std::string(trimmed(text.substr(equals + 1))));
        } catch (const std::invalid_argument& error) {
            warn(error.what());
        }
    }
}

}  // namespace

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
    return "sharp";
}

Scaler next_scaler(Scaler scaler) {
    const auto* at = std::find(std::begin(scalers), std::end(scalers), scaler);
    return at + 1 == std::end(scalers) || at == std::end(scalers) ? scalers[0] : at[1];
}

// An empty variable counts as unset. With neither variable usable the path is empty, and
// read_settings then skips the file.
std::string settings_file_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config) {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/pellanorvixam/settings.conf";
}

Settings default_settings() {
    Settings settings;
    settings.adapter = Adapter::ega;
    settings.paper = Paper::letter;
    return settings;
}

Settings read_settings(int argc, const char* const* argv) {
    Settings settings = default_settings();
    if (const std::string file = settings_file_path(); !file.empty()) {
        apply_settings_file(settings, file);
    }
    for (const SettingName& setting : setting_names) {
        // A variable that is set but empty is still applied: a number setting such as PV_SCALE
        // then throws. The name is copied into a std::string because getenv needs a terminated
        // string.
        if (const char* value = std::getenv(std::string(setting.variable).c_str())) {
            apply(settings, setting.option, setting.variable, value);
        }
    }
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            ++i;
            break;
        }
        // The first argument without "--" ends the options, and it and everything after it go to
        // the program. A bare "--" does the same but is itself dropped, so "--mute -- --x" passes
        // on "--x".
        if (argument.substr(0, 2) != "--") {
            break;
        }
        const std::string_view body = argument.substr(2);
        const std::size_t equals = body.find('=');
        // Without '=', equals is npos and substr takes the whole body.
        const std::string_view option = body.substr(0, equals);
        if (option == "help" || option == "version") {
            (option == "help" ? settings.help : settings.version) = true;
            continue;
        }
        const SettingName* setting = find_option(option);
        if (setting == nullptr) {
            throw std::invalid_argument("unknown option --" + std::string(option));
        }
        std::string value;
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else if (setting->flag) {
            value = "1";
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, even if it starts with "--".
            value = argv[++i];
        } else {
            throw std::invalid_argument("--" + std::string(option) + " needs a value");
        }
        apply(settings, setting->option, "--" + std::string(setting->option), value);
        // Comes after apply, so only accepted values are exported. A program that inherits this
        // environment and reads its settings the same way gets the options as variables.
        setenv(std::string(setting->variable).c_str(), value.c_str(), 1);
    }
    for (; i < argc; ++i) {
        settings.arguments.emplace_back(argv[i]);
    }
    return settings;
}

}  // namespace console
