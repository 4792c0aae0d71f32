// Turns the window's key and text events into PC key presses: a typewriter
// key waits for the text event that carries the layout's character; the
// window's own keys are taken out first.
#pragma once

#include <session/window_bindings.h>
#include <window/pc_keys.h>

#include <SDL_events.h>

#include <optional>

namespace console {

// The action of a window key the bindings have, with exactly its
// modifiers (the locks aside).
std::optional<WindowAction> window_action(const WindowBindings& bindings, SDL_Scancode scancode,
                                          std::uint16_t modifiers);

class KeyEvents {
public:
    explicit KeyEvents(const WindowBindings& bindings) : bindings_(bindings) {}

    struct Result {
        std::optional<KeyPress> key;
        std::optional<WindowAction> action;
    };

    // An event of the queue; key presses may come out one event late, when
    // the next event shows there is no text for them.
    Result take(const SDL_Event& event);
    // The queue is empty: a press still waiting for its text has none.
    std::optional<KeyPress> flush();

private:
    const WindowBindings& bindings_;
    std::optional<KeyInput> pending_;
};

}  // namespace console
