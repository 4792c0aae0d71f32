// The PC keyboard as the BIOS gives it, for any host: physical key and
// modifiers in, character and scan code out.
#include <pc/pc_keyboard.h>

#include <gtest/gtest.h>

namespace console {
namespace {

// An empty expected value means that the key press gives the program nothing at all, which differs
// from a KeyPress with character 0.
struct PressCase {
    const char* name;
    PcKeyPress press;
    std::optional<KeyPress> expected;
};

// Without text the press stands for a key that the host's layout gives no character for, such as a
// dead key.
PcKeyPress press(PcKey key, std::optional<std::uint8_t> text = std::nullopt) {
    PcKeyPress p;
    p.key = key;
    p.text = text;
    return p;
}

// Sets all four modifiers at once, so a flag not passed as true is cleared, Num Lock included. The
// press is a copy, and the caller's own stays as it was.
PcKeyPress with(PcKeyPress p, bool shift, bool ctrl, bool alt, bool num_lock = false) {
    p.shift = shift;
    p.ctrl = ctrl;
    p.alt = alt;
    p.num_lock = num_lock;
    return p;
}

TEST(PcKeyboard, GivesTheBiosWordOfEachKindOfKey) {
    PcKeyPress layout_y = with(press(PcKey::y), false, true, false);
    // Letters count from 0, so 25 is Z and Ctrl makes it 25 + 1 = 26. The scan code stays 21, that
    // of the physical Y key.
    layout_y.layout_letter = 25;  // a layout with Z where the US one has Y
    PcKeyPress alt_gr = with(press(PcKey::q, '@'), false, true, true);
    // Ctrl and Alt are both down here, yet the expected word keeps the character @ with the scan
    // code 16 of Q. This flag marks the pair as AltGr rather than a Ctrl+Alt command.
    alt_gr.alt_gr = true;
    // Each KeyPress is the character, then the scan code. Keys without a character give 0 and may
    // change their scan code with a modifier: keypad 7 as Home is 71, but 119 with Ctrl. Shift and
    // Num Lock cancel each other on the keypad, so both together give Home again.
    const PressCase cases[] = {
        {"enter", press(PcKey::enter), KeyPress{13, 28}},
        {"ctrl_enter", with(press(PcKey::enter), false, true, false), KeyPress{10, 28}},
        {"ctrl_up_has_none", with(press(PcKey::up), false, true, false), std::nullopt},
        {"shift_f2", with(press(PcKey::f2), true, false, false), KeyPress{0, 85}},
        {"keypad_7_num_lock", with(press(PcKey::keypad_7), false, false, false, true),
         KeyPress{'7', 71}},
        {"keypad_7_home", press(PcKey::keypad_7), KeyPress{0, 71}},
        {"shift_inverts_num_lock", with(press(PcKey::keypad_7), true, false, false, true),
         KeyPress{0, 71}},
        {"ctrl_keypad_home", with(press(PcKey::keypad_7), false, true, false), KeyPress{0, 119}},
        {"keypad_5_without_num_lock", press(PcKey::keypad_5), std::nullopt},
        {"letter_from_layout", press(PcKey::a, 'a'), KeyPress{'a', 30}},
        {"ctrl_layout_letter", layout_y, KeyPress{26, 21}},
        {"alt_letter", with(press(PcKey::x, 'x'), false, false, true), KeyPress{0, 45}},
        {"alt_gr_character", alt_gr, KeyPress{'@', 16}},
        {"alt_digit", with(press(PcKey::digit_1, '1'), false, false, true), KeyPress{0, 120}},
        {"ctrl_minus", with(press(PcKey::minus), false, true, false), KeyPress{31, 12}},
        {"dead_key_without_text", press(PcKey::apostrophe), std::nullopt},
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(bios_key(c.press), c.expected) << c.name;
    }
    EXPECT_TRUE(is_character_key(PcKey::iso_backslash));
    EXPECT_FALSE(is_character_key(PcKey::keypad_period));
}

}  // namespace
}  // namespace console
