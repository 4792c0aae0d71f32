// The window's own keys: the actions they do and the keys of the host's
// keyboard bound to them, as the settings give them
// (key.screenshot = Ctrl+F5, PrintScreen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class WindowAction {
    help,
    fullscreen,
    screenshot,
    record,
    gif,
    video,
    mute,
    pause,
    scaler,
    volume_down,
    volume_up
};
inline constexpr std::size_t window_action_count = 11;

// The actions' names in the settings (key.NAME), in the order of the enum
// and of the list of window keys.
inline constexpr std::array<std::string_view, window_action_count> window_action_names = {
    "help", "fullscreen", "screenshot", "record",      "gif",      "video",
    "mute", "pause",      "scaler",     "volume-down", "volume-up"};
std::string_view action_name(WindowAction action);
std::optional<WindowAction> action_named(std::string_view name);

// The keys of the host's keyboard an action can be bound to: letters,
// digits, F1 to F12, then the named ones.
enum class HostKey : std::uint8_t {
    letter_a = 0,  // A to Z follow
    digit_0 = 26,  // 0 to 9 follow
    f1 = 36,       // F1 to F12 follow
    enter = 48,    // either Enter key
    escape,
    space,
    tab,
    backspace,
    insert,
    del,
    home,
    end,
    page_up,
    page_down,
    up,
    down,
    left,
    right,
    print_screen,
    scroll_lock,
    pause,
};
constexpr HostKey host_letter(int index) {  // 0 for A
    return static_cast<HostKey>(static_cast<int>(HostKey::letter_a) + index);
}
constexpr HostKey host_digit(int digit) {
    return static_cast<HostKey>(static_cast<int>(HostKey::digit_0) + digit);
}
constexpr HostKey host_function_key(int number) {  // 1 for F1
    return static_cast<HostKey>(static_cast<int>(HostKey::f1) + number - 1);
}

// A key with the modifiers held with it, exactly: Ctrl+F5 is not
// Ctrl+Shift+F5.
struct KeyChord {
    HostKey key = HostKey::enter;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const KeyChord&) const = default;
};

// "Ctrl+Shift+F7": the modifiers, then the key.
std::string chord_text(KeyChord chord);
// Keys parted by commas, each modifiers and a key joined by '+', in any
// case ("ctrl+f5, PrintScreen"); "none" for no key. Throws
// std::invalid_argument naming the part it cannot read.
std::vector<KeyChord> parse_key_list(std::string_view text);
// The keys as parse_key_list reads them, "none" for no key.
std::string key_list_text(const std::vector<KeyChord>& keys);

// The keys in force: each key does at most one action.
class WindowBindings {
public:
    // Ctrl+F1, Alt+Enter, Ctrl+F5 to Ctrl+F12 and Ctrl+Shift+F7.
    WindowBindings();

    // The settings' keys of an action, in place of its defaults.
    void bind(WindowAction action, std::vector<KeyChord> keys);
    // Its default keys again, as if the settings had not bound it.
    void reset(WindowAction action);
    // A key bound to two actions stays with the one the settings bound it
    // to over a default, else with the first in the list; one warning a key
    // names both actions and the one that keeps it.
    std::vector<std::string> settle_clashes();

    std::optional<WindowAction> action_of(KeyChord chord) const;
    const std::vector<KeyChord>& keys_of(WindowAction action) const;
    // "Ctrl+F5, PrintScreen", or "none".
    std::string keys_text(WindowAction action) const;
    // The list of window keys, a line each: the keys, then what they do.
    std::string help() const;

private:
    std::array<std::vector<KeyChord>, window_action_count> keys_;
    std::array<bool, window_action_count> bound_by_settings_{};
};

}  // namespace console
