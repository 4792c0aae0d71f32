/*
 * Runs the frame loop: draw, wait, advance. The wait shares its time between printing and keys
 * while the timer interrupt keeps the count in Pacing, and frame_due ends it. Keys act by changing
 * the Sampler's direction, pacing or quit flag, which the loop reads afterwards.
 */
#include "animation.h"

#include "fast_timer.h"
#include "order_printing.h"
#include "picture_loader.h"

namespace trotwell {
namespace {

namespace key {
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t minus = '-';
constexpr std::uint8_t plus = '+';
constexpr std::uint8_t up_scan = 72;
constexpr std::uint8_t down_scan = 80;
}  // namespace key

void change_speed(Pacing& pacing, std::uint16_t (*step)(std::uint16_t)) {
    // Allows one change of speed per frame: run_animation sets the flag after drawing, and the
    // first change clears it.
    if (pacing.speed_change_allowed) {
        pacing.speed_change_allowed = false;
        pacing.frame_delay = step(pacing.frame_delay);
    }
}

}  // namespace

bool dispatch_key(Sampler& sampler, console::BiosKey pressed) {
    switch (pressed.character) {
        case key::escape:
            // While an order is printing, ESC does nothing but still counts as recognised, so the
            // message row stays.
            if (!printing(sampler.printing.job)) {
                sampler.quit = true;
            }
            return true;
        case key::enter:
            start_printing(sampler);
            return true;
        case key::minus:
            play_backward(sampler.direction);
            return true;
        case key::plus:
            play_forward(sampler.direction);
            return true;
        // Keys without a character, such as the arrows, arrive as 0 and are told apart by scan
        // code.
        case 0:
            if (pressed.scan == key::up_scan) {
                change_speed(sampler.pacing, faster);
                return true;
            }
            if (pressed.scan == key::down_scan) {
                change_speed(sampler.pacing, slower);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void wait_for_next_frame(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    Pacing& pacing = sampler.pacing;
    if (pacing.frame_delay == 0) {
        // With no delay the frame is due at once, but the loop below still does one print step and
        // looks for a key.
        pacing.frame_due = true;
    } else {
        // Copied for each frame, so a speed chosen during one wait takes effect from the next.
        pacing.tick_delay = pacing.frame_delay;
        // The frame's time ran out while it was drawn: the count starts afresh.
        if (pacing.frame_due) {
            pacing.tick_count = 0;
        }
    }
    while (true) {
        run_print_step(sampler);
        if (!machine.key_waiting()) {
            if (pacing.frame_due) {
                break;
            }
            continue;
        }
        const console::BiosKey pressed = machine.read_key();
        // Keys piled up while one was held down count once.
        while (machine.key_waiting()) {
            machine.read_key();
        }
        const bool recognised = dispatch_key(sampler, pressed);
        if (sampler.quit) {
            break;
        }
        if (!recognised) {
            erase_message_row(machine);
            break;
        }
        // A recognised key does not cut the frame short; waiting goes on until it is due.
        if (pacing.frame_due) {
            break;
        }
    }
    // Cleared so that the next wait starts with a new frame's time.
    pacing.frame_due = false;
    pacing.speed_change_allowed = false;
}

void run_animation(Sampler& sampler) {
    start_pacing(sampler);
    sampler.current_frame = sampler.direction.first_frame;
    while (true) {
        draw_current_frame(sampler);
        if (sampler.error_code != 0) {
            return;
        }
        sampler.pacing.speed_change_allowed = true;
        wait_for_next_frame(sampler);
        if (sampler.quit) {
            return;
        }
        // Worked out after the wait, so a reversal made during it already applies to this step.
        sampler.current_frame = next_frame(sampler.direction, sampler.current_frame);
    }
}

}  // namespace trotwell
