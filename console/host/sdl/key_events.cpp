/*
 * Turns SDL events into key presses and window actions. A key-down first settles the press still
 * held from before, then is looked up in the window's bindings, and a key bound there does not go
 * on to the PC. A character key is held in pending_ until a text event, the next key-down or a
 * flush settles it, so the caller must flush once its queue is empty or the last press stays held.
 */
#include <window/key_events.h>

namespace console {

namespace {

struct SdlHostKey {
    SDL_Scancode scancode;
    HostKey key;
};

// The keys past the letters, digits and function keys.
constexpr SdlHostKey sdl_host_keys[] = {
    {SDL_SCANCODE_RETURN, HostKey::enter},
    {SDL_SCANCODE_KP_ENTER, HostKey::enter},
    {SDL_SCANCODE_ESCAPE, HostKey::escape},
    {SDL_SCANCODE_SPACE, HostKey::space},
    {SDL_SCANCODE_TAB, HostKey::tab},
    {SDL_SCANCODE_BACKSPACE, HostKey::backspace},
    {SDL_SCANCODE_INSERT, HostKey::insert},
    {SDL_SCANCODE_DELETE, HostKey::del},
    {SDL_SCANCODE_HOME, HostKey::home},
    {SDL_SCANCODE_END, HostKey::end},
    {SDL_SCANCODE_PAGEUP, HostKey::page_up},
    {SDL_SCANCODE_PAGEDOWN, HostKey::page_down},
    {SDL_SCANCODE_UP, HostKey::up},
    {SDL_SCANCODE_DOWN, HostKey::down},
    {SDL_SCANCODE_LEFT, HostKey::left},
    {SDL_SCANCODE_RIGHT, HostKey::right},
    {SDL_SCANCODE_PRINTSCREEN, HostKey::print_screen},
    {SDL_SCANCODE_SCROLLLOCK, HostKey::scroll_lock},
    {SDL_SCANCODE_PAUSE, HostKey::pause},
};

std::optional<HostKey> host_key(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return host_letter(scancode - SDL_SCANCODE_A);
    }
    // SDL's digits run 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        // The key 1 gives (0 + 1) % 10 = 1, and the key 0, nine places on, gives 10 % 10 = 0.
        return host_digit((scancode - SDL_SCANCODE_1 + 1) % 10);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return host_function_key(scancode - SDL_SCANCODE_F1 + 1);
    }
    for (const SdlHostKey& key : sdl_host_keys) {
        if (key.scancode == scancode) {
            return key.key;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WindowAction> window_action(const WindowBindings& bindings, SDL_Scancode scancode,
                                          std::uint16_t modifiers) {
    const std::optional<HostKey> key = host_key(scancode);
    if (!key) {
        return std::nullopt;
    }
    // The lock bits are dropped here, so Caps Lock or Num Lock does not keep a binding from
    // matching. The masks take the left and the right key alike.
    return bindings.action_of({*key, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0,
                               (modifiers & KMOD_SHIFT) != 0});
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
    // This comes before the new key is looked at, so that presses keep their order. The result can
    // therefore hold an older key together with an action.
    result.key = flush();
    const SDL_Keysym& keysym = event.key.keysym;
    if (const std::optional<WindowAction> own =
            window_action(bindings_, keysym.scancode, keysym.mod)) {
        // A repeat of a bound key is swallowed: it neither repeats the action nor reaches the PC.
        if (!event.key.repeat) {
            result.action = own;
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
    // The press is dropped even when it gave no key; otherwise a dead key would be tried again on
    // later calls.
    pending_.reset();
    return key;
}

}  // namespace console
