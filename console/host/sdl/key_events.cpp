#include <window/key_events.h>

namespace console {

std::optional<WindowKey> window_key(SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (alt && !ctrl && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
        return WindowKey::fullscreen;
    }
    if (!ctrl || alt) {
        return std::nullopt;
    }
    switch (scancode) {
        case SDL_SCANCODE_F1:
            return WindowKey::help;
        case SDL_SCANCODE_F5:
            return WindowKey::screenshot;
        case SDL_SCANCODE_F6:
            return WindowKey::record;
        case SDL_SCANCODE_F7:
            // Ctrl+Alt+F7 is the desktop's own (a switch of consoles).
            return (modifiers & KMOD_SHIFT) != 0 ? WindowKey::video : WindowKey::capture;
        case SDL_SCANCODE_F8:
            return WindowKey::mute;
        case SDL_SCANCODE_F9:
            return WindowKey::pause;
        case SDL_SCANCODE_F10:
            return WindowKey::scaler;
        case SDL_SCANCODE_F11:
            return WindowKey::volume_down;
        case SDL_SCANCODE_F12:
            return WindowKey::volume_up;
        default:
            return std::nullopt;
    }
}

KeyEvents::Result KeyEvents::take(const SDL_Event& event) {
    Result result;
    if (event.type == SDL_TEXTINPUT) {
        if (pending_) {
            pending_->text = pc_character(event.text.text);
            result.key = pc_key(*pending_);
            pending_.reset();
        }
        // Text without a pending press (the keypad's digits, the space bar)
        // was already given by its key.
        return result;
    }
    if (event.type != SDL_KEYDOWN) {
        return result;
    }
    result.key = flush();
    const SDL_Keysym& keysym = event.key.keysym;
    if (const std::optional<WindowKey> own = window_key(keysym.scancode, keysym.mod)) {
        if (!event.key.repeat) {
            result.window_key = own;
        }
        return result;
    }
    const KeyInput input{keysym.scancode, keysym.mod, keysym.sym, std::nullopt};
    if (is_character_key(keysym.scancode)) {
        pending_ = input;
    } else if (!result.key) {
        result.key = pc_key(input);
    } else {
        // Two keys from one event: the earlier one goes now, this one on
        // the next call.
        pending_ = input;
    }
    return result;
}

std::optional<KeyPress> KeyEvents::flush() {
    if (!pending_) {
        return std::nullopt;
    }
    const std::optional<KeyPress> key = pc_key(*pending_);
    pending_.reset();
    return key;
}

}  // namespace console
