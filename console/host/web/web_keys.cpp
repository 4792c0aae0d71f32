/*
 * Turns a browser key event into the keystroke that the PC's BIOS would report. The physical code
 * string picks the PcKey, by arithmetic for letters and function keys and by table for the others.
 * The typed character and the modifiers then join it in a PcKeyPress, from which bios_key makes
 * the result. No state is kept between calls, so each event must bring its own modifiers.
 */
#include "web_keys.h"

#include <pc/code_page.h>
#include <pc/pc_keyboard.h>

#include <array>

namespace console {

namespace {

struct BrowserCode {
    std::string_view code;
    PcKey key;
};

// The physical keys of the browser's keyboard that the PC has, by
// KeyboardEvent.code; the letters and F1 to F10 are found by their names.
constexpr std::array browser_codes = {
    BrowserCode{"Enter", PcKey::enter},
    BrowserCode{"NumpadEnter", PcKey::keypad_enter},
    BrowserCode{"Escape", PcKey::escape},
    BrowserCode{"Backspace", PcKey::backspace},
    BrowserCode{"Tab", PcKey::tab},
    BrowserCode{"Space", PcKey::space},
    BrowserCode{"Home", PcKey::home},
    BrowserCode{"ArrowUp", PcKey::up},
    BrowserCode{"PageUp", PcKey::page_up},
    BrowserCode{"ArrowLeft", PcKey::left},
    BrowserCode{"ArrowRight", PcKey::right},
    BrowserCode{"End", PcKey::end},
    BrowserCode{"ArrowDown", PcKey::down},
    BrowserCode{"PageDown", PcKey::page_down},
    BrowserCode{"Insert", PcKey::insert},
    BrowserCode{"Delete", PcKey::del},
    BrowserCode{"NumpadAdd", PcKey::keypad_plus},
    BrowserCode{"NumpadSubtract", PcKey::keypad_minus},
    BrowserCode{"NumpadMultiply", PcKey::keypad_multiply},
    BrowserCode{"NumpadDivide", PcKey::keypad_divide},
    BrowserCode{"Numpad7", PcKey::keypad_7},
    BrowserCode{"Numpad8", PcKey::keypad_8},
    BrowserCode{"Numpad9", PcKey::keypad_9},
    BrowserCode{"Numpad4", PcKey::keypad_4},
    BrowserCode{"Numpad5", PcKey::keypad_5},
    BrowserCode{"Numpad6", PcKey::keypad_6},
    BrowserCode{"Numpad1", PcKey::keypad_1},
    BrowserCode{"Numpad2", PcKey::keypad_2},
    BrowserCode{"Numpad3", PcKey::keypad_3},
    BrowserCode{"Numpad0", PcKey::keypad_0},
    BrowserCode{"NumpadDecimal", PcKey::keypad_period},
    BrowserCode{"Digit1", PcKey::digit_1},
    BrowserCode{"Digit2", PcKey::digit_2},
    BrowserCode{"Digit3", PcKey::digit_3},
    BrowserCode{"Digit4", PcKey::digit_4},
    BrowserCode{"Digit5", PcKey::digit_5},
    BrowserCode{"Digit6", PcKey::digit_6},
    BrowserCode{"Digit7", PcKey::digit_7},
    BrowserCode{"Digit8", PcKey::digit_8},
    BrowserCode{"Digit9", PcKey::digit_9},
    BrowserCode{"Digit0", PcKey::digit_0},
    BrowserCode{"Minus", PcKey::minus},
    BrowserCode{"Equal", PcKey::equals},
    BrowserCode{"BracketLeft", PcKey::left_bracket},
    BrowserCode{"BracketRight", PcKey::right_bracket},
    BrowserCode{"Semicolon", PcKey::semicolon},
    BrowserCode{"Quote", PcKey::apostrophe},
    BrowserCode{"Backquote", PcKey::grave},
    BrowserCode{"Backslash", PcKey::backslash},
    BrowserCode{"Comma", PcKey::comma},
    BrowserCode{"Period", PcKey::period},
    BrowserCode{"Slash", PcKey::slash},
    BrowserCode{"IntlBackslash", PcKey::iso_backslash},
};

// Counts on PcKey listing a to z, and f1 to f10, consecutively and in order; a value put between
// them would shift the keys after it.
std::optional<PcKey> pc_key_of(std::string_view code) {
    // The length is tested first, so code[3] exists when it is read. "KeyC" gives PcKey::a + 2.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<PcKey>(static_cast<int>(PcKey::a) + (code[3] - 'A'));
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // Counts from zero: "F1" gives 0 and "F10" gives 10 + '0' - '1' = 9. "F11" gives 10 and
        // "F0" gives -1, which the range test below turns away.
        const int n = code.size() == 2 ? code[1] - '1' : (code[1] - '0') * 10 + code[2] - '1';
        if (n >= 0 && n < 10) {
            return static_cast<PcKey>(static_cast<int>(PcKey::f1) + n);
        }
        return std::nullopt;
    }
    // The match is exact and minds case; an empty or unlisted code falls through to nullopt.
    for (const BrowserCode& entry : browser_codes) {
        if (entry.code == code) {
            return entry.key;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> pc_key(const BrowserKey& input) {
    // The key comes from its position, whatever the layout types there; a key with no PC
    // counterpart is dropped even if it came with a character.
    const std::optional<PcKey> key = pc_key_of(input.code);
    if (!key) {
        return std::nullopt;
    }
    PcKeyPress press;
    press.key = *key;
    press.shift = input.shift;
    press.ctrl = input.ctrl;
    press.alt = input.alt;
    press.num_lock = input.num_lock;
    // Control codes, zero and 127 leave text at its default, so such keys go by key and modifiers.
    if (input.character >= 32 && input.character != 127) {
        press.text = unicode_to_cp437(input.character);
    }
    // AltGr reports Ctrl and Alt together and types a character of its own.
    press.alt_gr = input.ctrl && input.alt;
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61 and gives 0. The
    // neighbours '@' and '[' become 0x60 and 0x7B, just outside the range. The letter can differ
    // from the physical key: on a French layout "KeyQ" types 'a', so key is q while layout_letter
    // is 0.
    const char32_t lower = input.character | 0x20;
    if (lower >= 'a' && lower <= 'z') {
        press.layout_letter = static_cast<int>(lower - 'a');
    }
    return bios_key(press);
}

}  // namespace console
