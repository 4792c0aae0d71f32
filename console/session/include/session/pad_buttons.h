// The gamepad's buttons and what each gives, as the settings map them
// (pad.a = ENTER): a PC key, a window action, or nothing. The d-pad and the
// left stick are always the arrow keys.
#pragma once

#include <pc/keyboard_buffer.h>
#include <session/window_bindings.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace console {

enum class PadButton { a, b, x, y, start, back };
inline constexpr std::size_t pad_button_count = 6;

// The buttons' names in the settings (pad.NAME), in the order of the enum.
inline constexpr std::array<std::string_view, pad_button_count> pad_button_names = {
    "a", "b", "x", "y", "start", "back"};

// At most one of the two; neither for a button that does nothing.
struct PadTarget {
    std::optional<KeyPress> key;
    std::optional<WindowAction> action;
    bool operator==(const PadTarget&) const = default;
};

// A key as key scripts name it in braces (ENTER, ESC, F1, in any case), a
// character typed as itself (Y), a window action's name (help, pause), or
// none. Throws std::invalid_argument for anything else.
PadTarget parse_pad_target(std::string_view text);
// The target as parse_pad_target reads it.
std::string pad_target_text(const PadTarget& target);

// A gives ENTER, B ESC, X N, Y Y (the yes and no of the programs' questions),
// Start shows the list of window keys, Back pauses.
struct PadMapping {
    std::array<PadTarget, pad_button_count> targets = default_targets();

    const PadTarget& of(PadButton button) const {
        return targets[static_cast<std::size_t>(button)];
    }
    // "A ENTER, B ESC, ..., Back pause": what --help tells.
    std::string text() const;

    static std::array<PadTarget, pad_button_count> default_targets();
};

}  // namespace console
