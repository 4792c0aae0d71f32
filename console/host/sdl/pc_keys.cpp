#include "pc_keys.h"

#include "../../pc/code_page.h"

#include <array>

namespace console {

namespace {

// A BIOS keyboard word: scan code in the high byte, character in the low
// byte; none for a combination the BIOS drops.
using BiosWord = std::optional<std::uint16_t>;
constexpr BiosWord none = std::nullopt;

// Keys whose codes do not depend on the layout, by the modifier that rules:
// Alt over Ctrl over Shift.
struct FixedKey {
    SDL_Scancode scancode;
    BiosWord plain, shift, ctrl, alt;
};

constexpr std::array fixed_keys = {
    FixedKey{SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, none},
    FixedKey{SDL_SCANCODE_KP_ENTER, 0x1C0D, 0x1C0D, 0x1C0A, none},
    FixedKey{SDL_SCANCODE_ESCAPE, 0x011B, 0x011B, 0x011B, none},
    FixedKey{SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, none},
    FixedKey{SDL_SCANCODE_TAB, 0x0F09, 0x0F00, none, none},
    FixedKey{SDL_SCANCODE_SPACE, 0x3920, 0x3920, 0x3920, 0x3920},
    FixedKey{SDL_SCANCODE_HOME, 0x4700, 0x4700, 0x7700, none},
    FixedKey{SDL_SCANCODE_UP, 0x4800, 0x4800, none, none},
    FixedKey{SDL_SCANCODE_PAGEUP, 0x4900, 0x4900, 0x8400, none},
    FixedKey{SDL_SCANCODE_LEFT, 0x4B00, 0x4B00, 0x7300, none},
    FixedKey{SDL_SCANCODE_RIGHT, 0x4D00, 0x4D00, 0x7400, none},
    FixedKey{SDL_SCANCODE_END, 0x4F00, 0x4F00, 0x7500, none},
    FixedKey{SDL_SCANCODE_DOWN, 0x5000, 0x5000, none, none},
    FixedKey{SDL_SCANCODE_PAGEDOWN, 0x5100, 0x5100, 0x7600, none},
    FixedKey{SDL_SCANCODE_INSERT, 0x5200, 0x5200, none, none},
    FixedKey{SDL_SCANCODE_DELETE, 0x5300, 0x5300, none, none},
    FixedKey{SDL_SCANCODE_KP_PLUS, 0x4E2B, 0x4E2B, none, none},
    FixedKey{SDL_SCANCODE_KP_MINUS, 0x4A2D, 0x4A2D, none, none},
    FixedKey{SDL_SCANCODE_KP_MULTIPLY, 0x372A, 0x372A, none, none},
    FixedKey{SDL_SCANCODE_KP_DIVIDE, 0x352F, 0x352F, none, none},
};

// The keypad's digit keys: a digit under NumLock (which Shift inverts),
// else the cursor key printed on it.
struct KeypadKey {
    SDL_Scancode scancode;
    char digit;
    SDL_Scancode cursor;  // unknown: keypad 5 has none
};

constexpr std::array keypad_keys = {
    KeypadKey{SDL_SCANCODE_KP_7, '7', SDL_SCANCODE_HOME},
    KeypadKey{SDL_SCANCODE_KP_8, '8', SDL_SCANCODE_UP},
    KeypadKey{SDL_SCANCODE_KP_9, '9', SDL_SCANCODE_PAGEUP},
    KeypadKey{SDL_SCANCODE_KP_4, '4', SDL_SCANCODE_LEFT},
    KeypadKey{SDL_SCANCODE_KP_5, '5', SDL_SCANCODE_UNKNOWN},
    KeypadKey{SDL_SCANCODE_KP_6, '6', SDL_SCANCODE_RIGHT},
    KeypadKey{SDL_SCANCODE_KP_1, '1', SDL_SCANCODE_END},
    KeypadKey{SDL_SCANCODE_KP_2, '2', SDL_SCANCODE_DOWN},
    KeypadKey{SDL_SCANCODE_KP_3, '3', SDL_SCANCODE_PAGEDOWN},
    KeypadKey{SDL_SCANCODE_KP_0, '0', SDL_SCANCODE_INSERT},
    KeypadKey{SDL_SCANCODE_KP_PERIOD, '.', SDL_SCANCODE_DELETE},
};

// Scan codes of the keypad's digit keys, 7 8 9 4 5 6 1 2 3 0 . in order.
constexpr std::array<std::uint8_t, 11> keypad_scans = {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83};

// The typewriter keys: scan code, the control character Ctrl gives (none
// for most), and whether Alt gives character 0 with a code of its own.
struct CharacterKey {
    SDL_Scancode scancode;
    std::uint8_t scan;
    BiosWord ctrl;
    BiosWord alt;
};

constexpr std::array character_keys = {
    CharacterKey{SDL_SCANCODE_1, 2, none, 0x7800},
    CharacterKey{SDL_SCANCODE_2, 3, 0x0300, 0x7900},
    CharacterKey{SDL_SCANCODE_3, 4, none, 0x7A00},
    CharacterKey{SDL_SCANCODE_4, 5, none, 0x7B00},
    CharacterKey{SDL_SCANCODE_5, 6, none, 0x7C00},
    CharacterKey{SDL_SCANCODE_6, 7, 0x071E, 0x7D00},
    CharacterKey{SDL_SCANCODE_7, 8, none, 0x7E00},
    CharacterKey{SDL_SCANCODE_8, 9, none, 0x7F00},
    CharacterKey{SDL_SCANCODE_9, 10, none, 0x8000},
    CharacterKey{SDL_SCANCODE_0, 11, none, 0x8100},
    CharacterKey{SDL_SCANCODE_MINUS, 12, 0x0C1F, 0x8200},
    CharacterKey{SDL_SCANCODE_EQUALS, 13, none, 0x8300},
    CharacterKey{SDL_SCANCODE_LEFTBRACKET, 26, 0x1A1B, none},
    CharacterKey{SDL_SCANCODE_RIGHTBRACKET, 27, 0x1B1D, none},
    CharacterKey{SDL_SCANCODE_SEMICOLON, 39, none, none},
    CharacterKey{SDL_SCANCODE_APOSTROPHE, 40, none, none},
    CharacterKey{SDL_SCANCODE_GRAVE, 41, none, none},
    CharacterKey{SDL_SCANCODE_BACKSLASH, 43, 0x2B1C, none},
    CharacterKey{SDL_SCANCODE_NONUSHASH, 43, 0x2B1C, none},
    CharacterKey{SDL_SCANCODE_COMMA, 51, none, none},
    CharacterKey{SDL_SCANCODE_PERIOD, 52, none, none},
    CharacterKey{SDL_SCANCODE_SLASH, 53, none, none},
    CharacterKey{SDL_SCANCODE_NONUSBACKSLASH, 86, none, none},
};

// PC scan codes of the letters A to Z.
constexpr std::array<std::uint8_t, 26> letter_scans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                       36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                       31, 20, 22, 47, 17, 45, 21, 44};

std::optional<KeyPress> from_word(BiosWord word) {
    if (!word) {
        return std::nullopt;
    }
    return KeyPress{static_cast<std::uint8_t>(*word & 0xFF), static_cast<std::uint8_t>(*word >> 8)};
}

BiosWord by_modifier(const FixedKey& key, std::uint16_t modifiers) {
    if (modifiers & (KMOD_ALT | KMOD_MODE)) {
        return key.alt;
    }
    if (modifiers & KMOD_CTRL) {
        return key.ctrl;
    }
    return modifiers & KMOD_SHIFT ? key.shift : key.plain;
}

const FixedKey* find_fixed(SDL_Scancode scancode) {
    for (const FixedKey& key : fixed_keys) {
        if (key.scancode == scancode) {
            return &key;
        }
    }
    return nullptr;
}

std::optional<KeyPress> keypad_key(std::size_t index, std::uint16_t modifiers) {
    const KeypadKey& key = keypad_keys[index];
    if (modifiers & (KMOD_ALT | KMOD_MODE)) {
        return std::nullopt;
    }
    const bool num_lock = (modifiers & KMOD_NUM) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (num_lock != shift && !(modifiers & KMOD_CTRL)) {
        return KeyPress{static_cast<std::uint8_t>(key.digit), keypad_scans[index]};
    }
    const FixedKey* cursor = find_fixed(key.cursor);
    if (!cursor) {
        return std::nullopt;
    }
    return from_word(by_modifier(*cursor, modifiers & ~KMOD_SHIFT));
}

// AltGr (right Alt on many layouts) types characters of its own; on a
// layout where right Alt is plain Alt the text is just the key's character.
bool typed_with_alt_gr(const KeyInput& input) {
    if (!(input.modifiers & (KMOD_RALT | KMOD_MODE)) || (input.modifiers & KMOD_LALT) ||
        !input.text) {
        return false;
    }
    if (input.keycode < 0 || input.keycode >= 128) {
        return true;
    }
    const auto plain = static_cast<std::uint8_t>(input.keycode);
    const auto shifted =
        plain >= 'a' && plain <= 'z' ? static_cast<std::uint8_t>(plain - 32) : plain;
    return *input.text != plain && *input.text != shifted;
}

std::optional<KeyPress> character_key(const KeyInput& input, std::uint8_t scan, BiosWord ctrl,
                                      BiosWord alt, std::optional<int> letter) {
    if (typed_with_alt_gr(input)) {
        return KeyPress{*input.text, scan};
    }
    if (input.modifiers & (KMOD_ALT | KMOD_MODE)) {
        return letter ? KeyPress{0, scan} : from_word(alt);
    }
    if (input.modifiers & KMOD_CTRL) {
        if (letter) {
            return KeyPress{static_cast<std::uint8_t>(*letter + 1), scan};
        }
        return from_word(ctrl);
    }
    if (input.text) {
        return KeyPress{*input.text, scan};
    }
    return std::nullopt;
}

std::optional<int> letter_of(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return scancode - SDL_SCANCODE_A;
    }
    return std::nullopt;
}

}  // namespace

bool is_character_key(SDL_Scancode scancode) {
    if (letter_of(scancode)) {
        return true;
    }
    for (const CharacterKey& key : character_keys) {
        if (key.scancode == scancode) {
            return true;
        }
    }
    return false;
}

std::optional<KeyPress> pc_key(const KeyInput& input) {
    if (const FixedKey* key = find_fixed(input.scancode)) {
        return from_word(by_modifier(*key, input.modifiers));
    }
    if (input.scancode >= SDL_SCANCODE_F1 && input.scancode <= SDL_SCANCODE_F10) {
        const int n = input.scancode - SDL_SCANCODE_F1;
        const auto base = static_cast<std::uint16_t>(input.modifiers & (KMOD_ALT | KMOD_MODE) ? 104
                                                     : input.modifiers & KMOD_CTRL            ? 94
                                                     : input.modifiers & KMOD_SHIFT           ? 84
                                                                                              : 59);
        return KeyPress{0, static_cast<std::uint8_t>(base + n)};
    }
    for (std::size_t i = 0; i < keypad_keys.size(); ++i) {
        if (keypad_keys[i].scancode == input.scancode) {
            return keypad_key(i, input.modifiers);
        }
    }
    if (const std::optional<int> letter = letter_of(input.scancode)) {
        // Ctrl gives the control code of the letter the layout puts there.
        const int layout_letter = input.keycode >= SDLK_a && input.keycode <= SDLK_z
                                      ? static_cast<int>(input.keycode - SDLK_a)
                                      : *letter;
        return character_key(input, letter_scans[*letter], none, none, layout_letter);
    }
    for (const CharacterKey& key : character_keys) {
        if (key.scancode == input.scancode) {
            return character_key(input, key.scan, key.ctrl, key.alt, std::nullopt);
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> pc_character(std::string_view utf8) {
    const std::optional<Utf8Character> character = first_utf8_character(utf8);
    if (!character || character->code < 32 || character->code == 127) {
        return std::nullopt;
    }
    return unicode_to_cp437(character->code);
}

}  // namespace console
