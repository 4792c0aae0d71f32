/*
 * Translates an SDL key press into the PC's terms and leaves it to bios_key to say what is
 * buffered. The physical key comes from the scancode, while the keycode and the text add what the
 * keyboard layout makes of it: the character, the letter and whether AltGr typed it. Nothing is
 * kept between calls, so a press can be translated once its text is known or known to be absent.
 */
#include <window/pc_keys.h>

#include <pc/code_page.h>

#include <array>

namespace console {

namespace {

struct SdlKey {
    SDL_Scancode scancode;
    PcKey key;
};

// The physical keys of the window's keyboard that the PC has.
constexpr std::array sdl_keys = {
    SdlKey{SDL_SCANCODE_RETURN, PcKey::enter},
    SdlKey{SDL_SCANCODE_KP_ENTER, PcKey::keypad_enter},
    SdlKey{SDL_SCANCODE_ESCAPE, PcKey::escape},
    SdlKey{SDL_SCANCODE_BACKSPACE, PcKey::backspace},
    SdlKey{SDL_SCANCODE_TAB, PcKey::tab},
    SdlKey{SDL_SCANCODE_SPACE, PcKey::space},
    SdlKey{SDL_SCANCODE_HOME, PcKey::home},
    SdlKey{SDL_SCANCODE_UP, PcKey::up},
    SdlKey{SDL_SCANCODE_PAGEUP, PcKey::page_up},
    SdlKey{SDL_SCANCODE_LEFT, PcKey::left},
    SdlKey{SDL_SCANCODE_RIGHT, PcKey::right},
    SdlKey{SDL_SCANCODE_END, PcKey::end},
    SdlKey{SDL_SCANCODE_DOWN, PcKey::down},
    SdlKey{SDL_SCANCODE_PAGEDOWN, PcKey::page_down},
    SdlKey{SDL_SCANCODE_INSERT, PcKey::insert},
    SdlKey{SDL_SCANCODE_DELETE, PcKey::del},
    SdlKey{SDL_SCANCODE_KP_PLUS, PcKey::keypad_plus},
    SdlKey{SDL_SCANCODE_KP_MINUS, PcKey::keypad_minus},
    SdlKey{SDL_SCANCODE_KP_MULTIPLY, PcKey::keypad_multiply},
    SdlKey{SDL_SCANCODE_KP_DIVIDE, PcKey::keypad_divide},
    SdlKey{SDL_SCANCODE_KP_7, PcKey::keypad_7},
    SdlKey{SDL_SCANCODE_KP_8, PcKey::keypad_8},
    SdlKey{SDL_SCANCODE_KP_9, PcKey::keypad_9},
    SdlKey{SDL_SCANCODE_KP_4, PcKey::keypad_4},
    SdlKey{SDL_SCANCODE_KP_5, PcKey::keypad_5},
    SdlKey{SDL_SCANCODE_KP_6, PcKey::keypad_6},
    SdlKey{SDL_SCANCODE_KP_1, PcKey::keypad_1},
    SdlKey{SDL_SCANCODE_KP_2, PcKey::keypad_2},
    SdlKey{SDL_SCANCODE_KP_3, PcKey::keypad_3},
    SdlKey{SDL_SCANCODE_KP_0, PcKey::keypad_0},
    SdlKey{SDL_SCANCODE_KP_PERIOD, PcKey::keypad_period},
    SdlKey{SDL_SCANCODE_1, PcKey::digit_1},
    SdlKey{SDL_SCANCODE_2, PcKey::digit_2},
    SdlKey{SDL_SCANCODE_3, PcKey::digit_3},
    SdlKey{SDL_SCANCODE_4, PcKey::digit_4},
    SdlKey{SDL_SCANCODE_5, PcKey::digit_5},
    SdlKey{SDL_SCANCODE_6, PcKey::digit_6},
    SdlKey{SDL_SCANCODE_7, PcKey::digit_7},
    SdlKey{SDL_SCANCODE_8, PcKey::digit_8},
    SdlKey{SDL_SCANCODE_9, PcKey::digit_9},
    SdlKey{SDL_SCANCODE_0, PcKey::digit_0},
    SdlKey{SDL_SCANCODE_MINUS, PcKey::minus},
    SdlKey{SDL_SCANCODE_EQUALS, PcKey::equals},
    SdlKey{SDL_SCANCODE_LEFTBRACKET, PcKey::left_bracket},
    SdlKey{SDL_SCANCODE_RIGHTBRACKET, PcKey::right_bracket},
    SdlKey{SDL_SCANCODE_SEMICOLON, PcKey::semicolon},
    SdlKey{SDL_SCANCODE_APOSTROPHE, PcKey::apostrophe},
    SdlKey{SDL_SCANCODE_GRAVE, PcKey::grave},
    SdlKey{SDL_SCANCODE_BACKSLASH, PcKey::backslash},
    SdlKey{SDL_SCANCODE_NONUSHASH, PcKey::backslash},
    SdlKey{SDL_SCANCODE_COMMA, PcKey::comma},
    SdlKey{SDL_SCANCODE_PERIOD, PcKey::period},
    SdlKey{SDL_SCANCODE_SLASH, PcKey::slash},
    SdlKey{SDL_SCANCODE_NONUSBACKSLASH, PcKey::iso_backslash},
};

// Letters and function keys are found by their distance from the first, so PcKey must keep a to z
// and f1 to f10 in unbroken order: the scancode of D, three past A, gives PcKey::a + 3. F11 and
// F12 are in neither range nor the table and give nothing.
std::optional<PcKey> pc_key_of(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<PcKey>(static_cast<int>(PcKey::a) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return static_cast<PcKey>(static_cast<int>(PcKey::f1) + (scancode - SDL_SCANCODE_F1));
    }
    for (const SdlKey& key : sdl_keys) {
        if (key.scancode == scancode) {
            return key.key;
        }
    }
    return std::nullopt;
}

// AltGr (right Alt on many layouts) types characters of its own; on a
// layout where right Alt is plain Alt the text is just the key's character.
bool typed_with_alt_gr(const KeyInput& input) {
    // KMOD_MODE is SDL's own bit for AltGr. With left Alt held as well the press counts as plain
    // Alt, and without text there is no character to judge by.
    if (!(input.modifiers & (KMOD_RALT | KMOD_MODE)) || (input.modifiers & KMOD_LALT) ||
        !input.text) {
        return false;
    }
    // Such a keycode has no ASCII character to compare with, and the cast below would cut it down
    // to a wrong one, so the text is taken as AltGr's.
    if (input.keycode < 0 || input.keycode >= 128) {
        return true;
    }
    // For a key with keycode 'q', the text '@' is neither 'q' nor 'Q' and so counts as AltGr's,
    // while the text 'q' means that right Alt is plain Alt here.
    const auto plain = static_cast<std::uint8_t>(input.keycode);
    const auto shifted =
        plain >= 'a' && plain <= 'z' ? static_cast<std::uint8_t>(plain - 32) : plain;
    return *input.text != plain && *input.text != shifted;
}

}  // namespace

// A key the PC lacks is no character key, so its press does not wait for text.
bool is_character_key(SDL_Scancode scancode) {
    const std::optional<PcKey> key = pc_key_of(scancode);
    return key && is_character_key(*key);
}

std::optional<KeyPress> pc_key(const KeyInput& input) {
    const std::optional<PcKey> key = pc_key_of(input.scancode);
    if (!key) {
        return std::nullopt;
    }
    PcKeyPress press;
    press.key = *key;
    press.shift = (input.modifiers & KMOD_SHIFT) != 0;
    press.ctrl = (input.modifiers & KMOD_CTRL) != 0;
    // AltGr counts as Alt here too; alt_gr is set beside it to tell the two apart.
    press.alt = (input.modifiers & (KMOD_ALT | KMOD_MODE)) != 0;
    press.num_lock = (input.modifiers & KMOD_NUM) != 0;
    press.text = input.text;
    press.alt_gr = typed_with_alt_gr(input);
    // The letter follows the layout and not the key's place: on a French keyboard the key in the
    // place of Q has the keycode 'a' and gives 0. For other keycodes the field keeps its default.
    if (input.keycode >= SDLK_a && input.keycode <= SDLK_z) {
        press.layout_letter = static_cast<int>(input.keycode - SDLK_a);
    }
    return bios_key(press);
}

// Control characters and 127 are refused before the conversion, so Enter or Backspace arriving as
// text does not count as a typed character.
std::optional<std::uint8_t> pc_character(std::string_view utf8) {
    const std::optional<Utf8Character> character = first_utf8_character(utf8);
    if (!character || character->code < 32 || character->code == 127) {
        return std::nullopt;
    }
    return unicode_to_cp437(character->code);
}

}  // namespace console
