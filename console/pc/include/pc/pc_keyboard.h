// The PC keyboard as the BIOS gives it to a program: which character and
// scan code a press of a physical key puts into the buffer, whatever host
// the key comes from. The hosts name the physical key and its modifiers.
#pragma once

#include <pc/keyboard_buffer.h>

#include <cstdint>
#include <optional>

namespace console {

// The keys of the PC keyboard, by where they are, named as on a US layout.
enum class PcKey : std::uint8_t {
    // Keys whose codes do not depend on the layout.
    enter,
    keypad_enter,
    escape,
    backspace,
    tab,
    space,
    home,
    up,
    page_up,
    left,
    right,
    end,
    down,
    page_down,
    insert,
    del,
    keypad_plus,
    keypad_minus,
    keypad_multiply,
    keypad_divide,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    // The keypad's digit keys: a digit under NumLock, else the cursor key.
    keypad_7,
    keypad_8,
    keypad_9,
    keypad_4,
    keypad_5,
    keypad_6,
    keypad_1,
    keypad_2,
    keypad_3,
    keypad_0,
    keypad_period,
    // The typewriter keys, whose character comes from the keyboard layout.
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    digit_1,
    digit_2,
    digit_3,
    digit_4,
    digit_5,
    digit_6,
    digit_7,
    digit_8,
    digit_9,
    digit_0,
    minus,
    equals,
    left_bracket,
    right_bracket,
    semicolon,
    apostrophe,
    grave,
    backslash,
    comma,
    period,
    slash,
    iso_backslash,
};

struct PcKeyPress {
    PcKey key = PcKey::space;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
    // The layout's character of a typewriter key, in code page 437; none
    // when it has none there (or a dead key has not given one yet).
    std::optional<std::uint8_t> text;
    // The character was typed with AltGr: it is the key's, whatever Alt says.
    bool alt_gr = false;
    // The letter 0-25 the layout puts on a letter key, for Ctrl.
    std::optional<int> layout_letter;
};

bool is_character_key(PcKey key);

// The key the BIOS buffers for the press, or nothing for combinations it
// gives no code (Ctrl+Up, Alt with a keypad digit, a character it lacks).
std::optional<KeyPress> bios_key(const PcKeyPress& press);

}  // namespace console
