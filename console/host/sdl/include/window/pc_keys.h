// The window's keyboard as the PC's: the physical key and modifiers of an
// SDL key press named for the PC keyboard (console/pc/pc_keyboard.h).
#pragma once

#include <pc/pc_keyboard.h>

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

struct KeyInput {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // the physical key
    std::uint16_t modifiers = KMOD_NONE;           // SDL_Keymod bits, locks included
    SDL_Keycode keycode = SDLK_UNKNOWN;            // the key in the keyboard layout
    std::optional<std::uint8_t> text;              // the layout's character, code page 437
};

// The typewriter keys: their character comes from the keyboard layout, so a
// press of one waits for the window's text event before it becomes a key.
bool is_character_key(SDL_Scancode scancode);

// The key the BIOS buffers for the press, or nothing for keys it gives no
// code (a modifier alone, Ctrl+Up, a dead key without its character).
std::optional<KeyPress> pc_key(const KeyInput& input);

// The first character of UTF-8 text in code page 437, if it has one there.
std::optional<std::uint8_t> pc_character(std::string_view utf8);

}  // namespace console
