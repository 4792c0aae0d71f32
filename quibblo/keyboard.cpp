/*
 * Turns raw console keys into answers: keys are upper-cased through upper_key, and the yes-or-no
 * wait is built on that.
 */
#include "keyboard.h"

#include "letters.h"
#include "sound_effects.h"

namespace quibblo {

namespace {

// The BIOS keyboard buffer's head and tail pointers at 0000:041A and 041C.
constexpr std::uint16_t keyboard_head_offset = 0x041A;
constexpr std::uint16_t keyboard_tail_offset = 0x041C;

}  // namespace

void flush_keyboard(console::Console& console) {
    // With head equal to tail the buffer counts as empty, so keys struck before a prompt cannot
    // answer it.
    console.poke(0, keyboard_head_offset, console.peek(0, keyboard_tail_offset));
}

char wait_upper_key(console::Console& console) {
    return upper_key(console.wait_key());
}

bool wait_yes_no(console::Console& console, const Options& options, OtherKeys other_keys) {
    while (true) {
        const char key = wait_upper_key(console);
        if (key == 'Y' || key == 'N') {
            return key == 'Y';
        }
        // A wrong key never ends the wait.
        if (other_keys == OtherKeys::beep) {
            beep(console, options);
        }
    }
}

}  // namespace quibblo
