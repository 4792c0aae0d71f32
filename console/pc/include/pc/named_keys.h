// The PC keys that key scripts and settings name: ENTER, ESC, F1, KP+ and
// the rest, and the key that types a character on a US keyboard.
#pragma once

#include "keyboard_buffer.h"

#include <optional>
#include <string_view>

namespace console {

// The key of a name as key scripts write it in braces, in capitals.
std::optional<KeyPress> named_key(std::string_view name);
// The name of a key that has one.
std::optional<std::string_view> key_name(KeyPress key);

// The character and scan code of the key that types a character (its
// US-layout key; Shift and Ctrl combinations included).
KeyPress key_for_character(unsigned char character);

}  // namespace console
