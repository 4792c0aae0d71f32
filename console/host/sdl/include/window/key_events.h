// Turns the window's key and text events into PC key presses: a typewriter
// key waits for the text event that carries the layout's character; the
// window's own keys are taken out first.
#pragma once

#include <window/pc_keys.h>

#include <SDL_events.h>

#include <optional>

namespace console {

// Keys of the window itself, as users of PC emulators know them; they never
// reach the program.
enum class WindowKey {
    help,
    fullscreen,
    screenshot,
    record,
    capture,
    video,
    mute,
    pause,
    scaler,
    volume_down,
    volume_up
};

// Ctrl+F1, Alt+Enter, Ctrl+F5, Ctrl+F6, Ctrl+F7, Ctrl+Shift+F7, Ctrl+F8, Ctrl+F9,
// Ctrl+F10, Ctrl+F11 and Ctrl+F12 (the list of window_keys_help).
std::optional<WindowKey> window_key(SDL_Scancode scancode, std::uint16_t modifiers);

class KeyEvents {
public:
    struct Result {
        std::optional<KeyPress> key;
        std::optional<WindowKey> window_key;
    };

    // An event of the queue; key presses may come out one event late, when
    // the next event shows there is no text for them.
    Result take(const SDL_Event& event);
    // The queue is empty: a press still waiting for its text has none.
    std::optional<KeyPress> flush();

private:
    std::optional<KeyInput> pending_;
};

}  // namespace console
