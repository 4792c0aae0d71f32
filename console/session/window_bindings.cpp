/*
 * Reads and writes key chords as text and keeps the chords bound to each window action. Lists
 * arrive through bind, which also marks the action as bound by the settings; settle_clashes uses
 * those marks to leave each chord with one action, and action_of then looks up a pressed chord.
 * Actions serve as indexes throughout, so the names, help lines, default keys and bindings must
 * all follow the order of WindowAction.
 */
#include <session/window_bindings.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace console {

namespace {

// What each action does, its line in the list of window keys.
constexpr std::array<std::string_view, window_action_count> action_lines = {
    "this list of the window keys",
    "fullscreen or back",
    "screenshot (PNG in the capture folder)",
    "start or stop recording the keys typed",
    "start or stop an animated capture (GIF in the capture folder)",
    "start or stop a video with sound (MP4 in the capture folder)",
    "sound off or on",
    "pause or resume the program",
    "next scaler: sharp, integer, smooth, crt",
    "volume down",
    "volume up",
};

struct NamedHostKey {
    HostKey key;
    std::string_view name;
};

// The keys past the letters, digits and function keys; a second name of a
// key reads but is not written.
constexpr NamedHostKey named_host_keys[] = {
    {HostKey::enter, "Enter"},
    {HostKey::escape, "Escape"},
    {HostKey::escape, "Esc"},
    {HostKey::space, "Space"},
    {HostKey::tab, "Tab"},
    {HostKey::backspace, "Backspace"},
    {HostKey::insert, "Insert"},
    {HostKey::del, "Delete"},
    {HostKey::home, "Home"},
    {HostKey::end, "End"},
    {HostKey::page_up, "PageUp"},
    {HostKey::page_down, "PageDown"},
    {HostKey::up, "Up"},
    {HostKey::down, "Down"},
    {HostKey::left, "Left"},
    {HostKey::right, "Right"},
    {HostKey::print_screen, "PrintScreen"},
    {HostKey::scroll_lock, "ScrollLock"},
    {HostKey::pause, "Pause"},
};

// The highest number host_key_named accepts after an F; "F13" is not a key.
constexpr int function_keys = 12;

// The form of std::equal with both ends also compares lengths, so a prefix does not match. The
// casts are needed because std::tolower is undefined for negative char values.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Relies on the order of HostKey: letters from 0, then digits, function keys and the named keys
// from enter on. A code 6 past f1 gives "F7".
std::string host_key_name(HostKey key) {
    const int code = static_cast<int>(key);
    if (code < static_cast<int>(HostKey::digit_0)) {
        return std::string(1, static_cast<char>('A' + code));
    }
    if (code < static_cast<int>(HostKey::f1)) {
        return std::string(1, static_cast<char>('0' + code - static_cast<int>(HostKey::digit_0)));
    }
    if (code < static_cast<int>(HostKey::enter)) {
        return "F" + std::to_string(code - static_cast<int>(HostKey::f1) + 1);
    }
    // The first row of a key wins, so escape is written "Escape" although "Esc" is read too.
    for (const NamedHostKey& named : named_host_keys) {
        if (named.key == key) {
            return std::string(named.name);
        }
    }
    return "?";
}

std::optional<HostKey> host_key_named(std::string_view name) {
    if (name.size() == 1) {
        const auto c =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') {
            return host_letter(c - 'A');
        }
        if (c >= '0' && c <= '9') {
            return host_digit(c - '0');
        }
    }
    // Accepts F and one or two digits without a leading zero, so "F05" is refused. The length
    // limit also keeps std::stoi within range. A lone "F" was already taken as a letter above.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f') &&
        name.substr(1).find_first_not_of("0123456789") == std::string_view::npos &&
        name[1] != '0') {
        const int number = std::stoi(std::string(name.substr(1)));
        if (number <= function_keys) {
            return host_function_key(number);
        }
    }
    for (const NamedHostKey& named : named_host_keys) {
        if (same_ignoring_case(named.name, name)) {
            return named.key;
        }
    }
    return std::nullopt;
}

// Reads parts divided by '+': all but the last must be modifiers, the last is the key.
// "Ctrl+Shift+F7" sets ctrl, then shift, then returns with F7. Case and blanks around a part do
// not matter.
KeyChord parse_chord(std::string_view text) {
    if (trimmed(text).empty()) {
        throw std::invalid_argument("a key missing between the commas");
    }
    KeyChord chord;
    std::string_view rest = text;
    while (true) {
        const std::size_t plus = rest.find('+');
        const std::string_view part = trimmed(rest.substr(0, plus));
        if (plus == std::string_view::npos) {
            const std::optional<HostKey> key = host_key_named(part);
            if (!key) {
                // An empty part here means the text ended in a plus, as in "Ctrl+"; wholly blank
                // text was refused at the start.
                throw std::invalid_argument(part.empty() ? "no key after the modifiers in " +
                                                               std::string(text)
                                                         : "not a key: " + std::string(part));
            }
            chord.key = *key;
            return chord;
        }
        bool* modifier = same_ignoring_case(part, "Ctrl")    ? &chord.ctrl
                         : same_ignoring_case(part, "Alt")   ? &chord.alt
                         : same_ignoring_case(part, "Shift") ? &chord.shift
                                                             : nullptr;
        // A modifier already set is an error, so "Ctrl+Ctrl+F5" is reported and not quietly
        // merged.
        if (modifier == nullptr || *modifier) {
            throw std::invalid_argument(
                (modifier ? "a modifier twice in " : "not Ctrl, Alt or Shift: ") +
                std::string(modifier ? text : part));
        }
        *modifier = true;
        rest.remove_prefix(plus + 1);
    }
}

KeyChord ctrl(HostKey key) {
    return {key, true, false, false};
}

// One list for each action, in the order of WindowAction.
std::array<std::vector<KeyChord>, window_action_count> default_keys() {
    return {{
        {ctrl(host_function_key(1))},
        {{HostKey::enter, false, true, false}},
        {ctrl(host_function_key(5))},
        {ctrl(host_function_key(6))},
        {ctrl(host_function_key(7))},
        {{host_function_key(7), true, false, true}},
        {ctrl(host_function_key(8))},
        {ctrl(host_function_key(9))},
        {ctrl(host_function_key(10))},
        {ctrl(host_function_key(11))},
        {ctrl(host_function_key(12))},
    }};
}

}  // namespace

std::string_view action_name(WindowAction action) {
    return window_action_names[static_cast<std::size_t>(action)];
}

std::optional<WindowAction> action_named(std::string_view name) {
    for (std::size_t i = 0; i < window_action_count; ++i) {
        if (window_action_names[i] == name) {
            return static_cast<WindowAction>(i);
        }
    }
    return std::nullopt;
}

// The modifiers come in a fixed order whatever the user typed: "shift+ctrl+f7" is written back as
// "Ctrl+Shift+F7".
std::string chord_text(KeyChord chord) {
    return std::string(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") +
           (chord.shift ? "Shift+" : "") + host_key_name(chord.key);
}

// "none" alone gives an empty list; inside a list it is refused as an unknown key. Empty text
// throws, so callers handle an empty setting first. A chord given twice is kept once.
std::vector<KeyChord> parse_key_list(std::string_view text) {
    if (same_ignoring_case(trimmed(text), "none")) {
        return {};
    }
    std::vector<KeyChord> keys;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const KeyChord chord = parse_chord(rest.substr(0, comma));
        if (std::find(keys.begin(), keys.end(), chord) == keys.end()) {
            keys.push_back(chord);
        }
        if (comma == std::string_view::npos) {
            return keys;
        }
        rest.remove_prefix(comma + 1);
    }
}

// An empty list becomes "none", which parse_key_list reads back as an empty list.
std::string key_list_text(const std::vector<KeyChord>& keys) {
    if (keys.empty()) {
        return "none";
    }
    std::string text;
    for (const KeyChord& chord : keys) {
        text += (text.empty() ? "" : ", ") + chord_text(chord);
    }
    return text;
}

WindowBindings::WindowBindings() : keys_(default_keys()) {}

// Replaces the action's keys, defaults included. An empty list counts as a binding too and leaves
// the action without keys.
void WindowBindings::bind(WindowAction action, std::vector<KeyChord> keys) {
    keys_[static_cast<std::size_t>(action)] = std::move(keys);
    bound_by_settings_[static_cast<std::size_t>(action)] = true;
}

// Clearing the mark makes the restored keys yield to bound ones again in settle_clashes.
void WindowBindings::reset(WindowAction action) {
    keys_[static_cast<std::size_t>(action)] = default_keys()[static_cast<std::size_t>(action)];
    bound_by_settings_[static_cast<std::size_t>(action)] = false;
}

// Compares each pair of actions once and takes shared chords from one of them. Call it after the
// last bind or reset, as those do not look for clashes.
std::vector<std::string> WindowBindings::settle_clashes() {
    std::vector<std::string> warnings;
    for (std::size_t first = 0; first < window_action_count; ++first) {
        for (std::size_t second = first + 1; second < window_action_count; ++second) {
            // The earlier action keeps the chord unless only the later one was bound by the
            // settings. With key.mute=Ctrl+F5, mute is bound and screenshot has Ctrl+F5 by
            // default, so screenshot loses it.
            const bool second_keeps = bound_by_settings_[second] && !bound_by_settings_[first];
            std::vector<KeyChord>& loser = keys_[second_keeps ? first : second];
            const std::vector<KeyChord>& other = keys_[second_keeps ? second : first];
            for (auto at = loser.begin(); at != loser.end();) {
                if (std::find(other.begin(), other.end(), *at) == other.end()) {
                    ++at;
                    continue;
                }
                const std::string keeper(window_action_names[second_keeps ? second : first]);
                warnings.push_back(chord_text(*at) + " is bound to both key." +
                                   std::string(window_action_names[first]) + " and key." +
                                   std::string(window_action_names[second]) + "; it does " +
                                   keeper);
                // erase returns the position after the removed chord, so at is not advanced here.
                at = loser.erase(at);
            }
        }
    }
    return warnings;
}

// Gives the first action with the chord, so before settle_clashes a shared chord goes to the
// earlier action.
std::optional<WindowAction> WindowBindings::action_of(KeyChord chord) const {
    for (std::size_t i = 0; i < window_action_count; ++i) {
        if (std::find(keys_[i].begin(), keys_[i].end(), chord) != keys_[i].end()) {
            return static_cast<WindowAction>(i);
        }
    }
    return std::nullopt;
}

// Refers to the stored list, so a later bind, reset or settle_clashes changes what the caller
// sees.
const std::vector<KeyChord>& WindowBindings::keys_of(WindowAction action) const {
    return keys_[static_cast<std::size_t>(action)];
}

std::string WindowBindings::keys_text(WindowAction action) const {
    return key_list_text(keys_of(action));
}

std::string WindowBindings::help() const {
    constexpr std::size_t keys_column = 12;
    std::string help;
    for (std::size_t i = 0; i < window_action_count; ++i) {
        std::string keys = key_list_text(keys_[i]);
        // "Ctrl+F1" is padded to 12 characters. "Ctrl+Shift+F7" has 13 and gets 15, so its text
        // starts further right but still two blanks away.
        keys.resize(std::max(keys_column, keys.size() + 2), ' ');
        help += "  " + keys + std::string(action_lines[i]) + '\n';
    }
    return help;
}

}  // namespace console
