/*
 * Translates key names and characters into the pairs the keyboard buffer holds, and pairs back
 * into names. Names go through one table that is searched in either direction. Characters get
 * their scan code from their position in rows laid out like the keyboard.
 */
#include <pc/named_keys.h>

#include <array>
#include <cstdint>

namespace console {

namespace {

struct NamedKey {
    std::string_view name;
    KeyPress key;
};

// No name or pair appears twice, so a lookup in either direction has one answer. Cursor keys share
// scan codes with keypad digits and differ in the character: UP is {0, 72}, KP8 is {'8', 72}.
constexpr NamedKey named_keys[] = {
    {"ENTER", {13, 28}}, {"ESC", {27, 1}},      {"BS", {8, 14}},       {"TAB", {9, 15}},
    {"SPACE", {32, 57}}, {"UP", {0, 72}},       {"DOWN", {0, 80}},     {"LEFT", {0, 75}},
    {"RIGHT", {0, 77}},  {"HOME", {0, 71}},     {"END", {0, 79}},      {"PGUP", {0, 73}},
    {"PGDN", {0, 81}},   {"INS", {0, 82}},      {"DEL", {0, 83}},      {"F1", {0, 59}},
    {"F2", {0, 60}},     {"F3", {0, 61}},       {"F4", {0, 62}},       {"F5", {0, 63}},
    {"F6", {0, 64}},     {"F7", {0, 65}},       {"F8", {0, 66}},       {"F9", {0, 67}},
    {"F10", {0, 68}},    {"KP+", {'+', 78}},    {"KP-", {'-', 74}},    {"KP0", {'0', 82}},
    {"KP1", {'1', 79}},  {"KP2", {'2', 80}},    {"KP3", {'3', 81}},    {"KP4", {'4', 75}},
    {"KP5", {'5', 76}},  {"KP6", {'6', 77}},    {"KP7", {'7', 71}},    {"KP8", {'8', 72}},
    {"KP9", {'9', 73}},  {"LBRACE", {'{', 26}}, {"RBRACE", {'}', 27}},
};

// Scan codes of the US keyboard's keys, by the unshifted and shifted
// characters they type.
constexpr std::string_view key_rows[] = {
    "1234567890-=",
    "qwertyuiop[]",
    "asdfghjkl;'`",
    "\\zxcvbnm,./",
};
// Each character must stand at the same index as its unshifted partner in key_rows, since the
// index gives the scan code.
constexpr std::string_view shifted_rows[] = {
    "!@#$%^&*()_+",
    "QWERTYUIOP{}",
    "ASDFGHJKL:\"~",
    "|ZXCVBNM<>?",
};
// Codes run on by one along a row: 'e' and 'E' are at index 2 of the second row, so 16 + 2 = 18.
constexpr std::array<std::uint8_t, 4> row_first_scan = {2, 16, 30, 43};

std::uint8_t scan_of(unsigned char character) {
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::string_view keys : {key_rows[row], shifted_rows[row]}) {
            const std::size_t at = keys.find(static_cast<char>(character));
            if (at != std::string_view::npos) {
                return static_cast<std::uint8_t>(row_first_scan[row] + at);
            }
        }
    }
    // No row has the character, as with codes above 127.
    return 0;
}

}  // namespace

std::optional<KeyPress> named_key(std::string_view name) {
    for (const NamedKey& named : named_keys) {
        if (named.name == name) {
            return named.key;
        }
    }
    return std::nullopt;
}

// Both halves must match: '8' from the top row has scan code 9 and no name, while '8' with 72 is
// KP8.
std::optional<std::string_view> key_name(KeyPress key) {
    for (const NamedKey& named : named_keys) {
        if (named.key == key) {
            return named.name;
        }
    }
    return std::nullopt;
}

KeyPress key_for_character(unsigned char character) {
    switch (character) {
        case 8:
            return {8, 14};
        case 9:
            return {9, 15};
        case 13:
            return {13, 28};
        case 27:
            return {27, 1};
        case ' ':
            return {' ', 57};
        default:
            break;
    }
    if (character >= 1 && character <= 26) {
        // Ctrl and a letter.
        return {character, scan_of(static_cast<unsigned char>('a' + character - 1))};
    }
    return {character, scan_of(character)};
}

}  // namespace console
