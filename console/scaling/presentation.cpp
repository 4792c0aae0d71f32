/*
 * Works out notice boxes and window texts from the values passed in; it draws nothing and keeps no
 * state between calls. notice_layout splits the text into lines, cuts them to the window with
 * shortened, and only then measures the box and looks for a margin to hold it. The sound, scaler,
 * key-list and title functions just build strings.
 */
#include <scaling/presentation.h>

#include <algorithm>

namespace console {

namespace {

// The cells grow by one whole factor for each this many rows of the window.
constexpr int rows_per_scale = 540;
constexpr std::string_view ellipsis = "...";

// A final newline adds no empty line, while blank lines inside the text stay: "a\n\nb\n" gives
// "a", "" and "b". Empty text gives no lines at all.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start || end < text.size()) {
            lines.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

// With 8 columns "Scaler: sharp" becomes "Scale...". With 3 or fewer only that many dots remain,
// and a negative count is taken as 0.
std::string shortened(std::string_view line, int columns) {
    const auto most = static_cast<std::size_t>(std::max(columns, 0));
    if (line.size() <= most) {
        return std::string(line);
    }
    if (most <= ellipsis.size()) {
        return std::string(ellipsis.substr(0, most));
    }
    return std::string(line.substr(0, most - ellipsis.size())) + std::string(ellipsis);
}

NoticeLayout notice_layout(std::string_view text, int window_width, int window_height,
                           const ScreenRect& picture) {
    NoticeLayout layout;
    // Whole steps only: 1079 rows give scale 1, 1080 give 2. The lower bound keeps the cell sizes,
    // which are divisors below, above zero in small windows.
    layout.scale = std::max(1, window_height / rows_per_scale);
    const int cell_width = notice_cell_width_px * layout.scale;
    const int cell_height = notice_cell_height_px * layout.scale;
    const int columns = window_width / cell_width - 2;
    const int most_lines = window_height / cell_height - 1;
    layout.lines = split_lines(text);
    if (columns <= 0 || most_lines <= 0 || layout.lines.empty()) {
        layout.lines.clear();
        return layout;
    }
    // The last line kept is replaced whole by "...". This comes before the measuring, so dropped
    // lines do not widen the box.
    if (static_cast<int>(layout.lines.size()) > most_lines) {
        layout.lines.resize(static_cast<std::size_t>(most_lines));
        layout.lines.back() = std::string(ellipsis);
    }
    std::size_t widest = 0;
    for (std::string& line : layout.lines) {
        line = shortened(line, columns);
        widest = std::max(widest, line.size());
    }
    // The 2 and the 1 are the blank cells already taken off columns and most_lines, so the box
    // never exceeds the window.
    const int width = (static_cast<int>(widest) + 2) * cell_width;
    const int height = (static_cast<int>(layout.lines.size()) + 1) * cell_height;
    const int below = window_height - (picture.y + picture.height);
    const int beside = window_width - (picture.x + picture.width);
    const int centred_x = (window_width - width) / 2;
    // In a 600 x 800 window with the picture 450 high at y 175, the margin below is 175; a
    // one-line box 32 high goes to y 625 + 71 = 696.
    if (below >= height) {
        layout.box = {centred_x, picture.y + picture.height + (below - height) / 2, width, height};
    } else if (picture.y >= height) {
        layout.box = {centred_x, (picture.y - height) / 2, width, height};
    } else if (beside >= width) {
        // At the foot of the margin on the right.
        layout.box = {picture.x + picture.width + (beside - width) / 2,
                      window_height - height - cell_height / 2, width, height};
    } else {
        layout.box = {centred_x, 0, width, height};
        layout.over_picture = true;
    }
    return layout;
}

int volume_stepped(int volume, bool up) {
    return std::clamp(volume + (up ? volume_step : -volume_step), 0, 100);
}

std::string mute_notice(const SoundState& sound) {
    if (!sound.device) {
        return "No sound device";
    }
    return sound.muted ? "Sound off" : "Sound on";
}

// A muted sound still shows its level, as "Volume 90% (sound off)".
std::string volume_notice(const SoundState& sound) {
    if (!sound.device) {
        return "No sound device";
    }
    return "Volume " + std::to_string(sound.volume) + "%" + (sound.muted ? " (sound off)" : "");
}

std::string scaler_notice(std::string_view scaler) {
    return "Scaler: " + std::string(scaler);
}

std::string window_keys_overlay(std::string_view keys_help, const WindowStatus& status) {
    std::string text = "Window keys (any key closes this list)\n" + std::string(keys_help);
    text += "\n  Scaler      " + std::string(status.scaler) + "\n";
    if (!status.sound.device) {
        text += "  Sound       no sound device\n";
    } else {
        // The std::string around the choice is needed: two plain literals cannot be joined with +.
        text += "  Sound       " + std::string(status.sound.muted ? "off" : "on") + ", volume " +
                std::to_string(status.sound.volume) + "%\n";
    }
    text +=
        "  Captures    " +
        (status.capture_dir.empty() ? std::string("the current directory") : status.capture_dir) +
        "\n";
    for (const std::string& running : status.running) {
        text += "  Running     " + running + "\n";
    }
    return text;
}

std::string window_title(std::string_view program_title, bool paused) {
    // ASCII: SDL on X sets a title of other characters only under a UTF-8
    // locale, and garbles it otherwise.
    return std::string(program_title) + (paused ? " - paused" : "");
}

}  // namespace console
