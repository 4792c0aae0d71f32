// The PC keyboard from the browser's key events: the physical key
// (KeyboardEvent.code) gives the scan code, the layout's character
// (KeyboardEvent.key) the character, as the window does with its keys.
#pragma once

#include <pc/keyboard_buffer.h>

#include <optional>
#include <string_view>

namespace console {

struct BrowserKey {
    std::string_view code;   // KeyboardEvent.code: "KeyA", "Enter", "Numpad7"
    char32_t character = 0;  // the one character of KeyboardEvent.key, or 0
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
};

// The key the BIOS buffers for the press, or nothing for keys it gives no
// code (a modifier alone, Ctrl+Up, a character outside code page 437).
std::optional<KeyPress> pc_key(const BrowserKey& key);

}  // namespace console
