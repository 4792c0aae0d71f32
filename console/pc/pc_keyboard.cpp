#include <pc/pc_keyboard.h>

#include <array>

namespace console {

namespace {

// A BIOS keyboard word: scan code in the high byte, character in the low
// byte; none for a combination the BIOS drops.
using BiosWord = std::optional<std::uint16_t>;
constexpr BiosWord none = std::nullopt;

// The words of a fixed key, by the modifier that rules: Alt over Ctrl over
// Shift. In the order of PcKey from enter to keypad_divide.
struct FixedKey {
    BiosWord plain, shift, ctrl, alt;
};

constexpr std::array<FixedKey, 20> fixed_keys = {{
    {0x1C0D, 0x1C0D, 0x1C0A, none},                                    // enter
    {0x1C0D, 0x1C0D, 0x1C0A, none},                                    // keypad enter
    {0x011B, 0x011B, 0x011B, none},                                    // escape
    {0x0E08, 0x0E08, 0x0E7F, none},                                    // backspace
    {0x0F09, 0x0F00, none, none},                                      // tab
    {0x3920, 0x3920, 0x3920, 0x3920}, {0x4700, 0x4700, 0x7700, none},  // home
    {0x4800, 0x4800, none, none},                                      // up
    {0x4900, 0x4900, 0x8400, none},                                    // page up
    {0x4B00, 0x4B00, 0x7300, none},                                    // left
    {0x4D00, 0x4D00, 0x7400, none},                                    // right
    {0x4F00, 0x4F00, 0x7500, none},                                    // end
    {0x5000, 0x5000, none, none},                                      // down
    {0x5100, 0x5100, 0x7600, none},                                    // page down
    {0x5200, 0x5200, none, none},                                      // insert
    {0x5300, 0x5300, none, none},                                      // delete
    {0x4E2B, 0x4E2B, none, none},                                      // keypad +
    {0x4A2D, 0x4A2D, none, none},                                      // keypad -
    {0x372A, 0x372A, none, none},                                      // keypad *
    {0x352F, 0x352F, none, none},                                      // keypad /
}};

// The keypad's digit keys in the order of PcKey: scan code, digit, and the
// cursor key printed on it (none on keypad 5).
struct KeypadKey {
    std::uint8_t scan;
    char digit;
    std::optional<PcKey> cursor;
};

constexpr std::array<KeypadKey, 11> keypad_keys = {{
    {71, '7', PcKey::home},
    {72, '8', PcKey::up},
    {73, '9', PcKey::page_up},
    {75, '4', PcKey::left},
    {76, '5', std::nullopt},
    {77, '6', PcKey::right},
    {79, '1', PcKey::end},
    {80, '2', PcKey::down},
    {81, '3', PcKey::page_down},
    {82, '0', PcKey::insert},
    {83, '.', PcKey::del},
}};

// PC scan codes of the letters A to Z.
constexpr std::array<std::uint8_t, 26> letter_scans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                       36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                       31, 20, 22, 47, 17, 45, 21, 44};

// The other typewriter keys in the order of PcKey: scan code, the control
// character Ctrl gives (none for most), and the code Alt gives.
struct CharacterKey {
    std::uint8_t scan;
    BiosWord ctrl;
    BiosWord alt;
};

constexpr std::array<CharacterKey, 22> character_keys = {{
    {2, none, 0x7800},     // 1
    {3, 0x0300, 0x7900},   // 2
    {4, none, 0x7A00},     // 3
    {5, none, 0x7B00},     // 4
    {6, none, 0x7C00},     // 5
    {7, 0x071E, 0x7D00},   // 6
    {8, none, 0x7E00},     // 7
    {9, none, 0x7F00},     // 8
    {10, none, 0x8000},    // 9
    {11, none, 0x8100},    // 0
    {12, 0x0C1F, 0x8200},  // -
    {13, none, 0x8300},    // =
    {26, 0x1A1B, none},    // [
    {27, 0x1B1D, none},    // ]
    {39, none, none},      // ;
    {40, none, none},      // '
    {41, none, none},      // `
    {43, 0x2B1C, none},    // backslash
    {51, none, none},      // ,
    {52, none, none},      // .
    {53, none, none},      // /
    {86, none, none},      // the ISO key beside the left Shift
}};

int index_from(PcKey key, PcKey first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

bool in_range(PcKey key, PcKey first, PcKey last) {
    return key >= first && key <= last;
}

std::optional<KeyPress> from_word(BiosWord word) {
    if (!word) {
        return std::nullopt;
    }
    return KeyPress{static_cast<std::uint8_t>(*word & 0xFF), static_cast<std::uint8_t>(*word >> 8)};
}

std::optional<KeyPress> fixed_key(PcKey key, bool shift, bool ctrl, bool alt) {
    const FixedKey& words = fixed_keys[static_cast<std::size_t>(index_from(key, PcKey::enter))];
    return from_word(alt ? words.alt : ctrl ? words.ctrl : shift ? words.shift : words.plain);
}

std::optional<KeyPress> keypad_key(const PcKeyPress& press) {
    const KeypadKey& key =
        keypad_keys[static_cast<std::size_t>(index_from(press.key, PcKey::keypad_7))];
    if (press.alt) {
        return std::nullopt;
    }
    // Shift inverts NumLock.
    if (press.num_lock != press.shift && !press.ctrl) {
        return KeyPress{static_cast<std::uint8_t>(key.digit), key.scan};
    }
    if (!key.cursor) {
        return std::nullopt;
    }
    return fixed_key(*key.cursor, false, press.ctrl, false);
}

std::optional<KeyPress> character_key(const PcKeyPress& press, std::uint8_t scan, BiosWord ctrl,
                                      BiosWord alt, std::optional<int> letter) {
    if (press.alt_gr && press.text) {
        return KeyPress{*press.text, scan};
    }
    if (press.alt) {
        return letter ? KeyPress{0, scan} : from_word(alt);
    }
    if (press.ctrl) {
        if (letter) {
            return KeyPress{static_cast<std::uint8_t>(*letter + 1), scan};
        }
        return from_word(ctrl);
    }
    if (press.text) {
        return KeyPress{*press.text, scan};
    }
    return std::nullopt;
}

}  // namespace

bool is_character_key(PcKey key) {
    return key >= PcKey::a;
}

std::optional<KeyPress> bios_key(const PcKeyPress& press) {
    const PcKey key = press.key;
    if (in_range(key, PcKey::enter, PcKey::keypad_divide)) {
        return fixed_key(key, press.shift, press.ctrl, press.alt);
    }
    if (in_range(key, PcKey::f1, PcKey::f10)) {
        const int base = press.alt ? 104 : press.ctrl ? 94 : press.shift ? 84 : 59;
        return KeyPress{0, static_cast<std::uint8_t>(base + index_from(key, PcKey::f1))};
    }
    if (in_range(key, PcKey::keypad_7, PcKey::keypad_period)) {
        return keypad_key(press);
    }
    if (in_range(key, PcKey::a, PcKey::z)) {
        const int letter = index_from(key, PcKey::a);
        // Ctrl gives the control code of the letter the layout puts there.
        return character_key(press, letter_scans[static_cast<std::size_t>(letter)], none, none,
                             press.layout_letter.value_or(letter));
    }
    const CharacterKey& character =
        character_keys[static_cast<std::size_t>(index_from(key, PcKey::digit_1))];
    return character_key(press, character.scan, character.ctrl, character.alt, std::nullopt);
}

}  // namespace console
