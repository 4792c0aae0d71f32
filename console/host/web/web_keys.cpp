#include "web_keys.h"

#include "../../pc/code_page.h"

#include <array>
#include <cstdint>

namespace console {

namespace {

// A BIOS keyboard word: scan code in the high byte, character in the low
// byte; none for a combination the BIOS drops.
using BiosWord = std::optional<std::uint16_t>;
constexpr BiosWord none = std::nullopt;

// Keys whose codes do not depend on the layout, by the modifier that rules:
// Alt over Ctrl over Shift.
struct FixedKey {
    std::string_view code;
    BiosWord plain, shift, ctrl, alt;
};

constexpr std::array fixed_keys = {
    FixedKey{"Enter", 0x1C0D, 0x1C0D, 0x1C0A, none},
    FixedKey{"NumpadEnter", 0x1C0D, 0x1C0D, 0x1C0A, none},
    FixedKey{"Escape", 0x011B, 0x011B, 0x011B, none},
    FixedKey{"Backspace", 0x0E08, 0x0E08, 0x0E7F, none},
    FixedKey{"Tab", 0x0F09, 0x0F00, none, none},
    FixedKey{"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    FixedKey{"Home", 0x4700, 0x4700, 0x7700, none},
    FixedKey{"ArrowUp", 0x4800, 0x4800, none, none},
    FixedKey{"PageUp", 0x4900, 0x4900, 0x8400, none},
    FixedKey{"ArrowLeft", 0x4B00, 0x4B00, 0x7300, none},
    FixedKey{"ArrowRight", 0x4D00, 0x4D00, 0x7400, none},
    FixedKey{"End", 0x4F00, 0x4F00, 0x7500, none},
    FixedKey{"ArrowDown", 0x5000, 0x5000, none, none},
    FixedKey{"PageDown", 0x5100, 0x5100, 0x7600, none},
    FixedKey{"Insert", 0x5200, 0x5200, none, none},
    FixedKey{"Delete", 0x5300, 0x5300, none, none},
    FixedKey{"NumpadAdd", 0x4E2B, 0x4E2B, none, none},
    FixedKey{"NumpadSubtract", 0x4A2D, 0x4A2D, none, none},
    FixedKey{"NumpadMultiply", 0x372A, 0x372A, none, none},
    FixedKey{"NumpadDivide", 0x352F, 0x352F, none, none},
};

// The keypad's digit keys: a digit under NumLock (which Shift inverts),
// else the cursor key printed on it.
struct KeypadKey {
    std::string_view code;
    char digit;
    std::uint8_t scan;
    std::string_view cursor;  // empty: keypad 5 has none
};

constexpr std::array keypad_keys = {
    KeypadKey{"Numpad7", '7', 71, "Home"},
    KeypadKey{"Numpad8", '8', 72, "ArrowUp"},
    KeypadKey{"Numpad9", '9', 73, "PageUp"},
    KeypadKey{"Numpad4", '4', 75, "ArrowLeft"},
    KeypadKey{"Numpad5", '5', 76, ""},
    KeypadKey{"Numpad6", '6', 77, "ArrowRight"},
    KeypadKey{"Numpad1", '1', 79, "End"},
    KeypadKey{"Numpad2", '2', 80, "ArrowDown"},
    KeypadKey{"Numpad3", '3', 81, "PageDown"},
    KeypadKey{"Numpad0", '0', 82, "Insert"},
    KeypadKey{"NumpadDecimal", '.', 83, "Delete"},
};

// The typewriter keys other than the letters: scan code, the control
// character Ctrl gives (none for most), and the code Alt gives.
struct CharacterKey {
    std::string_view code;
    std::uint8_t scan;
    BiosWord ctrl;
    BiosWord alt;
};

constexpr std::array character_keys = {
    CharacterKey{"Digit1", 2, none, 0x7800},       CharacterKey{"Digit2", 3, 0x0300, 0x7900},
    CharacterKey{"Digit3", 4, none, 0x7A00},       CharacterKey{"Digit4", 5, none, 0x7B00},
    CharacterKey{"Digit5", 6, none, 0x7C00},       CharacterKey{"Digit6", 7, 0x071E, 0x7D00},
    CharacterKey{"Digit7", 8, none, 0x7E00},       CharacterKey{"Digit8", 9, none, 0x7F00},
    CharacterKey{"Digit9", 10, none, 0x8000},      CharacterKey{"Digit0", 11, none, 0x8100},
    CharacterKey{"Minus", 12, 0x0C1F, 0x8200},     CharacterKey{"Equal", 13, none, 0x8300},
    CharacterKey{"BracketLeft", 26, 0x1A1B, none}, CharacterKey{"BracketRight", 27, 0x1B1D, none},
    CharacterKey{"Semicolon", 39, none, none},     CharacterKey{"Quote", 40, none, none},
    CharacterKey{"Backquote", 41, none, none},     CharacterKey{"Backslash", 43, 0x2B1C, none},
    CharacterKey{"Comma", 51, none, none},         CharacterKey{"Period", 52, none, none},
    CharacterKey{"Slash", 53, none, none},         CharacterKey{"IntlBackslash", 86, none, none},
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

BiosWord by_modifier(const FixedKey& key, const BrowserKey& input) {
    if (input.alt) {
        return key.alt;
    }
    if (input.ctrl) {
        return key.ctrl;
    }
    return input.shift ? key.shift : key.plain;
}

const FixedKey* find_fixed(std::string_view code) {
    for (const FixedKey& key : fixed_keys) {
        if (key.code == code) {
            return &key;
        }
    }
    return nullptr;
}

// The character in code page 437, if it has one there.
std::optional<std::uint8_t> pc_character(char32_t character) {
    if (character >= 32 && character < 127) {
        return static_cast<std::uint8_t>(character);
    }
    for (int pc = 128; pc < 256; ++pc) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(pc)) == character) {
            return static_cast<std::uint8_t>(pc);
        }
    }
    return std::nullopt;
}

std::optional<KeyPress> keypad_key(const KeypadKey& key, const BrowserKey& input) {
    if (input.alt) {
        return std::nullopt;
    }
    if (input.num_lock != input.shift && !input.ctrl) {
        return KeyPress{static_cast<std::uint8_t>(key.digit), key.scan};
    }
    const FixedKey* cursor = find_fixed(key.cursor);
    if (!cursor) {
        return std::nullopt;
    }
    BrowserKey unshifted = input;
    unshifted.shift = false;
    return from_word(by_modifier(*cursor, unshifted));
}

std::optional<KeyPress> character_key(const BrowserKey& input, std::uint8_t scan, BiosWord ctrl,
                                      BiosWord alt, std::optional<int> letter) {
    const std::optional<std::uint8_t> text = pc_character(input.character);
    // AltGr reports Ctrl and Alt together and types a character of its own.
    if (input.ctrl && input.alt && text) {
        return KeyPress{*text, scan};
    }
    if (input.alt) {
        return letter ? KeyPress{0, scan} : from_word(alt);
    }
    if (input.ctrl) {
        if (letter) {
            return KeyPress{static_cast<std::uint8_t>(*letter + 1), scan};
        }
        return from_word(ctrl);
    }
    if (text) {
        return KeyPress{*text, scan};
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> pc_key(const BrowserKey& input) {
    if (const FixedKey* key = find_fixed(input.code)) {
        return from_word(by_modifier(*key, input));
    }
    const std::string_view code = input.code;
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const int n = code.size() == 2 ? code[1] - '1' : (code[1] - '0') * 10 + code[2] - '1';
        if (n >= 0 && n < 10) {
            const int base = input.alt ? 104 : input.ctrl ? 94 : input.shift ? 84 : 59;
            return KeyPress{0, static_cast<std::uint8_t>(base + n)};
        }
        return std::nullopt;
    }
    for (const KeypadKey& key : keypad_keys) {
        if (key.code == code) {
            return keypad_key(key, input);
        }
    }
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        const int letter = code[3] - 'A';
        // Ctrl gives the control code of the letter the layout puts there.
        const char32_t lower = input.character | 0x20;
        const int layout_letter =
            lower >= 'a' && lower <= 'z' ? static_cast<int>(lower - 'a') : letter;
        return character_key(input, letter_scans[letter], none, none, layout_letter);
    }
    for (const CharacterKey& key : character_keys) {
        if (key.code == code) {
            return character_key(input, key.scan, key.ctrl, key.alt, std::nullopt);
        }
    }
    return std::nullopt;
}

}  // namespace console
