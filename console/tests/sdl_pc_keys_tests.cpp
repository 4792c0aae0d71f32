// The window's keyboard as the BIOS gives it: physical key and modifiers in,
// character and scan code out; and the order of key and text events.
#include <window/key_events.h>
#include <window/pc_keys.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace console {
namespace {

// One row of the table: scancode, modifiers, keycode and text go into pc_key, and expected is what
// must come out. The text is already a code page byte, not UTF-8, so ö is 0x94 here. An empty
// expected means that the press gives no key at all, which is not the same as a key with character
// 0.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    SDL_Keycode keycode;
    std::optional<std::uint8_t> text;
    std::optional<KeyPress> expected;
};

// A failure names the case and what it expects, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name << ": scan code " << c.scancode << ", modifiers " << c.modifiers << " -> ";
    // Character and scan are bytes, which a stream would write as characters; as ints they come
    // out as numbers, so Ctrl+C reads "character 3, scan 46".
    if (c.expected) {
        *out << "character " << int{c.expected->character} << ", scan " << int{c.expected->scan};
    } else {
        *out << "no key";
    }
}

constexpr std::uint16_t shift = KMOD_LSHIFT;
constexpr std::uint16_t ctrl = KMOD_LCTRL;
// Left Alt only. Right Alt is spelled out in its rows because it may be AltGr: on Q with the text
// '@' it must give '@', but on X with the plain text 'x' it must act as Alt and give character 0,
// scan 45.
constexpr std::uint16_t alt = KMOD_LALT;
constexpr std::uint16_t num = KMOD_NUM;
constexpr auto no_text = std::nullopt;
constexpr std::optional<KeyPress> no_key = std::nullopt;

// Takes ints so that rows can mix character literals with numbers such as 0x94; the casts are
// needed because braces refuse to narrow an int to a byte. A value above 255 would lose its high
// bits unnoticed.
constexpr KeyPress key(int character, int scan) {
    return {static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan)};
}

// The Y position on a layout that has Z there shows how the two halves of a key part: 'z' comes
// from the layout and 21 from the position, and with Ctrl the character becomes 26 while the scan
// stays 21. Function keys move in blocks by modifier: F1 is 59 alone and 84 with Shift, and
// Ctrl+F10 is 103, nine above Ctrl+F1 at 94.
const KeyCase key_cases[] = {
    // Characters come from the layout, scan codes from the physical key.
    {"letter", SDL_SCANCODE_A, 0, SDLK_a, 'a', key('a', 30)},
    {"shifted_letter", SDL_SCANCODE_A, shift, SDLK_a, 'A', key('A', 30)},
    {"caps_lock_letter", SDL_SCANCODE_Q, KMOD_CAPS, SDLK_q, 'Q', key('Q', 16)},
    {"digit", SDL_SCANCODE_1, 0, SDLK_1, '1', key('1', 2)},
    {"shifted_digit", SDL_SCANCODE_1, shift, SDLK_1, '!', key('!', 2)},
    {"punctuation", SDL_SCANCODE_SLASH, shift, SDLK_SLASH, '?', key('?', 53)},
    {"other_layout_letter", SDL_SCANCODE_Y, 0, SDLK_z, 'z', key('z', 21)},
    {"accented_letter", SDL_SCANCODE_SEMICOLON, 0, 0xF6, 0x94, key(0x94, 39)},
    {"dead_key_without_text", SDL_SCANCODE_APOSTROPHE, 0, SDLK_QUOTE, no_text, no_key},
    {"alt_gr_character", SDL_SCANCODE_Q, KMOD_RALT, SDLK_q, '@', key('@', 16)},
    {"right_alt_as_alt", SDL_SCANCODE_X, KMOD_RALT, SDLK_x, 'x', key(0, 45)},
    {"iso_key", SDL_SCANCODE_NONUSBACKSLASH, 0, SDLK_LESS, '<', key('<', 86)},
    // Ctrl gives control codes 1-26 for the layout's letters, a few more.
    {"ctrl_letter", SDL_SCANCODE_C, ctrl, SDLK_c, no_text, key(3, 46)},
    {"ctrl_shift_letter", SDL_SCANCODE_Z, ctrl | shift, SDLK_z, no_text, key(26, 44)},
    {"ctrl_layout_letter", SDL_SCANCODE_Y, ctrl, SDLK_z, no_text, key(26, 21)},
    {"ctrl_bracket", SDL_SCANCODE_LEFTBRACKET, ctrl, SDLK_LEFTBRACKET, no_text, key(27, 26)},
    {"ctrl_2", SDL_SCANCODE_2, ctrl, SDLK_2, no_text, key(0, 3)},
    {"ctrl_6", SDL_SCANCODE_6, ctrl, SDLK_6, no_text, key(30, 7)},
    {"ctrl_minus", SDL_SCANCODE_MINUS, ctrl, SDLK_MINUS, no_text, key(31, 12)},
    {"ctrl_comma_has_none", SDL_SCANCODE_COMMA, ctrl, SDLK_COMMA, no_text, no_key},
    // Alt gives character 0 and a scan code.
    {"alt_letter", SDL_SCANCODE_X, alt, SDLK_x, 'x', key(0, 45)},
    {"alt_digit", SDL_SCANCODE_1, alt, SDLK_1, no_text, key(0, 120)},
    {"alt_zero", SDL_SCANCODE_0, alt, SDLK_0, no_text, key(0, 129)},
    {"alt_equals", SDL_SCANCODE_EQUALS, alt, SDLK_EQUALS, no_text, key(0, 131)},
    {"alt_semicolon_has_none", SDL_SCANCODE_SEMICOLON, alt, SDLK_SEMICOLON, ';', no_key},
    // Keys of their own.
    {"enter", SDL_SCANCODE_RETURN, 0, SDLK_RETURN, no_text, key(13, 28)},
    {"ctrl_enter", SDL_SCANCODE_RETURN, ctrl, SDLK_RETURN, no_text, key(10, 28)},
    {"escape", SDL_SCANCODE_ESCAPE, 0, SDLK_ESCAPE, no_text, key(27, 1)},
    {"backspace", SDL_SCANCODE_BACKSPACE, 0, SDLK_BACKSPACE, no_text, key(8, 14)},
    {"ctrl_backspace", SDL_SCANCODE_BACKSPACE, ctrl, SDLK_BACKSPACE, no_text, key(127, 14)},
    {"tab", SDL_SCANCODE_TAB, 0, SDLK_TAB, no_text, key(9, 15)},
    {"shift_tab", SDL_SCANCODE_TAB, shift, SDLK_TAB, no_text, key(0, 15)},
    {"space", SDL_SCANCODE_SPACE, 0, SDLK_SPACE, ' ', key(' ', 57)},
    // Extended keys: character 0 and the scan code.
    {"up", SDL_SCANCODE_UP, 0, SDLK_UP, no_text, key(0, 72)},
    {"down", SDL_SCANCODE_DOWN, 0, SDLK_DOWN, no_text, key(0, 80)},
    {"left", SDL_SCANCODE_LEFT, 0, SDLK_LEFT, no_text, key(0, 75)},
    {"right", SDL_SCANCODE_RIGHT, shift, SDLK_RIGHT, no_text, key(0, 77)},
    {"home", SDL_SCANCODE_HOME, 0, SDLK_HOME, no_text, key(0, 71)},
    {"end", SDL_SCANCODE_END, 0, SDLK_END, no_text, key(0, 79)},
    {"page_up", SDL_SCANCODE_PAGEUP, 0, SDLK_PAGEUP, no_text, key(0, 73)},
    {"page_down", SDL_SCANCODE_PAGEDOWN, 0, SDLK_PAGEDOWN, no_text, key(0, 81)},
    {"insert", SDL_SCANCODE_INSERT, 0, SDLK_INSERT, no_text, key(0, 82)},
    {"delete", SDL_SCANCODE_DELETE, 0, SDLK_DELETE, no_text, key(0, 83)},
    {"ctrl_left", SDL_SCANCODE_LEFT, ctrl, SDLK_LEFT, no_text, key(0, 115)},
    {"ctrl_page_up", SDL_SCANCODE_PAGEUP, ctrl, SDLK_PAGEUP, no_text, key(0, 132)},
    {"ctrl_up_has_none", SDL_SCANCODE_UP, ctrl, SDLK_UP, no_text, no_key},
    {"f1", SDL_SCANCODE_F1, 0, SDLK_F1, no_text, key(0, 59)},
    {"f10", SDL_SCANCODE_F10, 0, SDLK_F10, no_text, key(0, 68)},
    {"shift_f1", SDL_SCANCODE_F1, shift, SDLK_F1, no_text, key(0, 84)},
    {"ctrl_f10", SDL_SCANCODE_F10, ctrl, SDLK_F10, no_text, key(0, 103)},
    {"alt_f2", SDL_SCANCODE_F2, alt, SDLK_F2, no_text, key(0, 105)},
    {"f11_not_on_the_pc", SDL_SCANCODE_F11, 0, SDLK_F11, no_text, no_key},
    // The keypad: digits under NumLock (Shift inverts it), else cursor keys.
    {"keypad_7_num_lock", SDL_SCANCODE_KP_7, num, SDLK_KP_7, '7', key('7', 71)},
    {"keypad_7", SDL_SCANCODE_KP_7, 0, SDLK_KP_7, no_text, key(0, 71)},
    {"keypad_7_shift", SDL_SCANCODE_KP_7, shift, SDLK_KP_7, no_text, key('7', 71)},
    {"keypad_7_num_lock_shift", SDL_SCANCODE_KP_7, num | shift, SDLK_KP_7, no_text, key(0, 71)},
    {"keypad_0_num_lock", SDL_SCANCODE_KP_0, num, SDLK_KP_0, '0', key('0', 82)},
    {"keypad_period", SDL_SCANCODE_KP_PERIOD, 0, SDLK_KP_PERIOD, no_text, key(0, 83)},
    {"keypad_period_num_lock", SDL_SCANCODE_KP_PERIOD, num, SDLK_KP_PERIOD, '.', key('.', 83)},
    {"keypad_5_has_none", SDL_SCANCODE_KP_5, 0, SDLK_KP_5, no_text, no_key},
    {"keypad_1_ctrl", SDL_SCANCODE_KP_1, ctrl, SDLK_KP_1, no_text, key(0, 117)},
    {"keypad_plus", SDL_SCANCODE_KP_PLUS, num, SDLK_KP_PLUS, '+', key('+', 78)},
    {"keypad_minus", SDL_SCANCODE_KP_MINUS, 0, SDLK_KP_MINUS, '-', key('-', 74)},
    {"keypad_multiply", SDL_SCANCODE_KP_MULTIPLY, 0, SDLK_KP_MULTIPLY, '*', key('*', 55)},
    {"keypad_enter", SDL_SCANCODE_KP_ENTER, 0, SDLK_KP_ENTER, no_text, key(13, 28)},
    // Keys the BIOS gives nothing for.
    {"shift_alone", SDL_SCANCODE_LSHIFT, shift, SDLK_LSHIFT, no_text, no_key},
    {"ctrl_alone", SDL_SCANCODE_LCTRL, ctrl, SDLK_LCTRL, no_text, no_key},
    {"caps_lock", SDL_SCANCODE_CAPSLOCK, 0, SDLK_CAPSLOCK, no_text, no_key},
};

// Holds no state and only carries the parameter, so each row runs as a test of its own and one
// failing row does not hide the rest.
class PcKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyTest, GivesTheBiosKey) {
    const KeyCase& c = GetParam();
    // The text goes in together with the press, so this covers the conversion alone; pairing a
    // press with a later text event is left to the KeyEvents tests below.
    const std::optional<KeyPress> got = pc_key({c.scancode, c.modifiers, c.keycode, c.text});
    // Has to be an ASSERT: if just one side is empty the test must stop here, since the lines
    // below dereference both. If both are empty there is nothing more to compare.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_EQ(got->character, c.expected->character);
        EXPECT_EQ(got->scan, c.expected->scan);
    }
}

// The row's name ends the test's name, as in Keys/PcKeyTest.GivesTheBiosKey/ctrl_2. GoogleTest
// wants such names unique and made of letters, digits and underscores, so a new row must keep to
// that.
INSTANTIATE_TEST_SUITE_P(Keys, PcKeyTest, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcCharacter, ConvertsTextToTheCodePage) {
    EXPECT_EQ(pc_character("a"), std::optional<std::uint8_t>('a'));
    // Two UTF-8 bytes become one code page byte: C3 A9 is U+00E9, which the code page has at 130
    // (0x82).
    EXPECT_EQ(pc_character("\xC3\xA9"), std::optional<std::uint8_t>(130));  // é
    EXPECT_EQ(pc_character("\xC3\x9F"), std::optional<std::uint8_t>(225));  // ß
    EXPECT_EQ(pc_character("\xE2\x82\xAC"), std::nullopt);                  // € has none
    EXPECT_EQ(pc_character("\xC3"), std::nullopt);                          // cut short
    // DEL is a complete ASCII character, yet it does not count as typed text; the 127 of
    // Ctrl+Backspace comes from the press, which has no text.
    EXPECT_EQ(pc_character("\x7F"), std::nullopt);
    EXPECT_EQ(pc_character(""), std::nullopt);
}

// A press carries no text, so a test must add a text_input after it wherever the keyboard would
// type something; leaving it out is how dead keys and Ctrl combinations are played.
SDL_Event key_down(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers,
                   bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    // SDL marks the presses that come from holding a key down. A held typing key is typed again,
    // but a held window key must not act a second time.
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// SDL sends typed text as UTF-8 in an event without a scan code, so it means something only after
// the press it belongs to.
SDL_Event text_input(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds and fills the rest of that span with
    // zeros, so the short texts used here end in a null.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

// Runs the events through, flushing when the queue would be empty, and
// collects the keys and window keys in order.
struct Collected {
    // Two separate lists: a test can check the order within each, but not whether a key came
    // before an action.
    std::vector<KeyPress> keys;
    std::vector<WindowAction> actions;
};

Collected feed(const std::vector<SDL_Event>& events,
               const WindowBindings& bindings = WindowBindings()) {
    // A new object for each call, so a press held back at the end of one list cannot turn up in
    // the next.
    KeyEvents key_events(bindings);
    Collected collected;
    for (const SDL_Event& event : events) {
        // The key in a result need not belong to the event just taken: a press waiting for text
        // may come out only when a later event shows that none is coming.
        const KeyEvents::Result result = key_events.take(event);
        if (result.key) {
            collected.keys.push_back(*result.key);
        }
        if (result.action) {
            collected.actions.push_back(*result.action);
        }
    }
    // No event follows the last one to release a press that still waits for its text, so without
    // the flush that key would be missing.
    if (const std::optional<KeyPress> last = key_events.flush()) {
        collected.keys.push_back(*last);
    }
    return collected;
}

// The character must follow the text, not the keycode: the second press has keycode 0xF6, a small
// ö, but its text is Ö, so 0x99 is expected, with scan 39 from the position.
TEST(KeyEvents, TypewriterKeysTakeTheirCharacterFromTheTextEvent) {
    const Collected got = feed({key_down(SDL_SCANCODE_Y, SDLK_z, 0), text_input("z"),
                                key_down(SDL_SCANCODE_SEMICOLON, 0xF6, shift),
                                text_input("\xC3\x96"),  // Ö
                                key_down(SDL_SCANCODE_RETURN, SDLK_RETURN, 0)});
    EXPECT_EQ(got.keys, (std::vector<KeyPress>{key('z', 21), key(0x99, 39), key(13, 28)}));
}

// Four presses with a single text must give three keys. Alt+X and Ctrl+C get theirs from the
// press, the dead key vanishes instead of giving an apostrophe, and the é it helps to form counts
// as the E key: character 130, scan 18.
TEST(KeyEvents, KeysWithoutTextAreGivenWhenTheNextKeyOrTheEndShowsIt) {
    const Collected got =
        feed({key_down(SDL_SCANCODE_X, SDLK_x, alt), key_down(SDL_SCANCODE_C, SDLK_c, ctrl),
              key_down(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0),  // dead key
              key_down(SDL_SCANCODE_E, SDLK_e, 0), text_input("\xC3\xA9")});
    EXPECT_EQ(got.keys, (std::vector<KeyPress>{key(0, 45), key(3, 46), key(130, 18)}));
}

// The press alone settles these keys, so the text that follows has to be dropped; otherwise the
// four events would give four keys instead of two.
TEST(KeyEvents, TextOfKeysGivenByTheirOwnCodeIsNotTypedTwice) {
    const Collected got = feed({key_down(SDL_SCANCODE_KP_7, SDLK_KP_7, num), text_input("7"),
                                key_down(SDL_SCANCODE_SPACE, SDLK_SPACE, 0), text_input(" ")});
    EXPECT_EQ(got.keys, (std::vector<KeyPress>{key('7', 71), key(' ', 57)}));
}

// Down repeats without any text, while the held B gets a new text event each time; both ways must
// end in two keys.
TEST(KeyEvents, RepeatedPressesAreKeysAgain) {
    const Collected got =
        feed({key_down(SDL_SCANCODE_DOWN, SDLK_DOWN, 0),
              key_down(SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true), key_down(SDL_SCANCODE_B, SDLK_b, 0),
              text_input("b"), key_down(SDL_SCANCODE_B, SDLK_b, 0, true), text_input("b")});
    EXPECT_EQ(got.keys,
              (std::vector<KeyPress>{key(0, 80), key(0, 80), key('b', 48), key('b', 48)}));
}

TEST(KeyEvents, WindowKeysNeverReachTheProgram) {
    const Collected got = feed(
        {key_down(SDL_SCANCODE_RETURN, SDLK_RETURN, alt), key_down(SDL_SCANCODE_F5, SDLK_F5, ctrl),
         key_down(SDL_SCANCODE_F8, SDLK_F8, KMOD_RCTRL),
         key_down(SDL_SCANCODE_F8, SDLK_F8, ctrl, true), key_down(SDL_SCANCODE_F5, SDLK_F5, 0),
         key_down(SDL_SCANCODE_F1, SDLK_F1, ctrl), key_down(SDL_SCANCODE_F6, SDLK_F6, ctrl),
         key_down(SDL_SCANCODE_F9, SDLK_F9, ctrl), key_down(SDL_SCANCODE_F11, SDLK_F11, ctrl),
         key_down(SDL_SCANCODE_F12, SDLK_F12, ctrl), key_down(SDL_SCANCODE_F10, SDLK_F10, ctrl),
         key_down(SDL_SCANCODE_F7, SDLK_F7, ctrl), key_down(SDL_SCANCODE_F10, SDLK_F10, 0)});
    using enum WindowAction;
    // Thirteen presses give ten actions and two keys, and the repeated Ctrl+F8 gives neither. Its
    // first press uses the right Ctrl, which must count like the left one.
    EXPECT_EQ(got.actions, (std::vector<WindowAction>{fullscreen, screenshot, mute, help, record,
                                                      pause, volume_down, volume_up, scaler, gif}));
    // Only plain F5 and F10 reach the program; the held Ctrl+F8 repeats
    // nothing.
    EXPECT_EQ(got.keys, (std::vector<KeyPress>{key(0, 63), key(0, 68)}));
}

// The keys the settings bind, each with exactly its modifiers, the locks
// aside; a key they unbind goes to the program.
TEST(KeyEvents, WindowKeysAreTheBindingsInForce) {
    // Starts from the default bindings, so actions not rebound below keep their keys: Alt with the
    // keypad's Enter still means fullscreen, and Ctrl+Shift+F7 video.
    WindowBindings bindings;
    // Replaces the action's keys rather than adding to them, so Ctrl+F5 stops being a screenshot
    // and reaches the program as scan 98.
    bindings.bind(WindowAction::screenshot, parse_key_list("PrintScreen, Ctrl+1, Ctrl+Alt+S"));
    // An empty list leaves the action without a key, which frees Ctrl+F8 for the program.
    bindings.bind(WindowAction::mute, {});
    const Collected got = feed(
        {key_down(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, num),
         key_down(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), key_down(SDL_SCANCODE_S, SDLK_s, ctrl | alt),
         key_down(SDL_SCANCODE_F7, SDLK_F7, ctrl | shift),
         key_down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, alt),
         key_down(SDL_SCANCODE_F5, SDLK_F5, ctrl), key_down(SDL_SCANCODE_F8, SDLK_F8, ctrl),
         key_down(SDL_SCANCODE_F9, SDLK_F9, ctrl | shift)},
        bindings);
    using enum WindowAction;
    // PrintScreen matches although NumLock is on, but Ctrl+Shift+F9 is not taken for the pause key
    // Ctrl+F9, because Shift is one modifier too many.
    EXPECT_EQ(got.actions,
              (std::vector<WindowAction>{screenshot, screenshot, screenshot, video, fullscreen}));
    // Ctrl+F5, Ctrl+F8 and Ctrl+Shift+F9 as the BIOS gives them (Ctrl over Shift).
    EXPECT_EQ(got.keys, (std::vector<KeyPress>{key(0, 98), key(0, 101), key(0, 102)}));
}

}  // namespace
}  // namespace console
