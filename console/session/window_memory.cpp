/*
 * Keeps the window's scaler, mute, volume, fullscreen and place between runs as a small text of
 * name and value lines. Reading goes from the path through a size-limited file read to the parser,
 * and the result is then laid over the settings; writing turns the same struct back into that
 * text. The fields stay optional all the way: a value that cannot be understood becomes an absent
 * one, and an absent one leaves its setting as it was. A runtime error while reading ends as a
 * warning, while the writer throws.
 */
#include <session/window_memory.h>

#include <files/input_file.h>
#include <files/output_file.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace console {

namespace {

constexpr std::size_t window_memory_limit_bytes = 4 * kibibyte;

// The number has to fill the whole text: from_chars stops at the first character that does not
// fit, so "80%" leaves end short of the text and gives nothing. Empty text, a leading plus sign
// and a value beyond int give nothing too.
std::optional<int> whole_number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> yes_or_no(std::string_view text) {
    if (text == "yes") {
        return true;
    }
    if (text == "no") {
        return false;
    }
    return std::nullopt;
}

// "X Y WIDTH HEIGHT", the size at least one pixel.
std::optional<WindowMemory::Place> place_of(std::string_view text) {
    int numbers[4];
    for (int& number : numbers) {
        text = trimmed(text);
        // The last number has no blank after it; the npos of find then becomes the text's size,
        // which keeps remove_prefix within the text.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::optional<int> value = whole_number(text.substr(0, end));
        if (!value) {
            return std::nullopt;
        }
        number = *value;
        text.remove_prefix(end);
    }
    // A fifth word refuses the whole place, so "10 -5 640 480" is taken and "10 -5 640 480 1" is
    // not. Negative x and y pass.
    if (!trimmed(text).empty() || numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return WindowMemory::Place{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

std::string window_memory_path() {
    return user_file_path("XDG_STATE_HOME", ".local/state", "window.conf");
}

// Lines without an equals sign and unknown names are skipped. A later line replaces an earlier one
// of the same name even when its value is bad: "volume = 50" followed by "volume = 200" leaves no
// volume.
WindowMemory parse_window_memory(std::string_view text) {
    WindowMemory memory;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Steps over the line end as well, except after a last line without one, where end + 1
        // would lie past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (name == "scaler") {
            memory.scaler = scaler_named(value);
        } else if (name == "mute") {
            memory.mute = yes_or_no(value);
        } else if (name == "volume") {
            const std::optional<int> volume = whole_number(value);
            memory.volume = volume && *volume >= 0 && *volume <= 100 ? volume : std::nullopt;
        } else if (name == "fullscreen") {
            memory.fullscreen = yes_or_no(value);
        } else if (name == "place") {
            memory.place = place_of(value);
        }
    }
    return memory;
}

// The heading must stay free of equals signs, since that is what makes the parser skip it. An
// absent field writes no line and so reads back as absent.
std::string window_memory_text(const WindowMemory& memory) {
    std::ostringstream text;
    text << "# What the window was left with, written by the window and read at its\n"
            "# next start after settings.conf; the environment and the options win\n"
            "# over it, and --reset-window forgets it.\n";
    if (memory.scaler) {
        text << "scaler = " << scaler_name(*memory.scaler) << '\n';
    }
    if (memory.mute) {
        text << "mute = " << (*memory.mute ? "yes" : "no") << '\n';
    }
    if (memory.volume) {
        text << "volume = " << *memory.volume << '\n';
    }
    if (memory.fullscreen) {
        text << "fullscreen = " << (*memory.fullscreen ? "yes" : "no") << '\n';
    }
    if (const std::optional<WindowMemory::Place>& place = memory.place) {
        text << "place = " << place->x << ' ' << place->y << ' ' << place->width << ' '
             << place->height << '\n';
    }
    return text.str();
}

WindowMemory read_window_memory(std::vector<std::string>& warnings) {
    const std::string path = window_memory_path();
    std::error_code error;
    // The status is that of a link itself, not of its target, so a dangling link goes on to the
    // reader instead of passing for a missing file.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return {};
    }
    try {
        return parse_window_memory(
            read_input_file(path, "window state file", window_memory_limit_bytes));
    } catch (const std::runtime_error& failure) {
        warnings.push_back(std::string(failure.what()) + "; the file is ignored");
        return {};
    }
}

// Overwrites whatever the settings hold for each remembered field, so a source that is to win over
// the memory has to be applied after this call.
void apply_window_memory(Settings& settings, const WindowMemory& memory) {
    settings.remembered = memory;
    settings.scaler = memory.scaler.value_or(settings.scaler);
    settings.mute = memory.mute.value_or(settings.mute);
    settings.volume = memory.volume.value_or(settings.volume);
    settings.fullscreen = memory.fullscreen.value_or(settings.fullscreen);
    if (memory.place) {
        settings.window_place = memory.place;
    }
}

void write_window_memory(const WindowMemory& memory) {
    const std::string path = window_memory_path();
    if (path.empty()) {
        throw std::runtime_error("no home folder for the window's state file");
    }
    // Folders that already exist are no error here; one that cannot be made throws, as a failed
    // write may.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_text_file(path, window_memory_text(memory));
}

}  // namespace console
