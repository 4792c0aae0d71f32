/*
 * Draws the prize wheel and moves its pointer, with the pixels on the screen taking part in the
 * logic: a spin knows that it passes a divider by reading the colour above the pointer's tip.
 * set_up_wheel must come first, because it draws those dividers and captures the pointer image
 * that spin puts down. The pointer's position and direction stay in GameState between spins, so
 * each spin starts where the last one ended. highlight_segment saves the picture that
 * restore_segment later puts back.
 */
#include "wheel.h"

#include "board.h"
#include "pause.h"
#include "sound_effects.h"

#include <cmath>
#include <utility>

namespace quibblo {

namespace {

constexpr int frame_left_x = 3;
constexpr int frame_top_y = 3;
constexpr int frame_right_x = 308;
constexpr int frame_bottom_y = 45;
constexpr int divider_top_y = 4;
constexpr int divider_bottom_y = 44;
constexpr int wheel_colour = 3;
constexpr int pointer_colour = 2;
constexpr int pointer_top_y = 46;
// The captured image starts at x 154 and the tip is drawn at 160, hence 6.
constexpr int pointer_tip_offset = 6;
constexpr int pointer_x_min = 2;
constexpr int pointer_x_max = 296;
constexpr int segment_top_y = 7;
constexpr float full_delay_counts = 100;

// Dividers stand at 16 * k + 3, so a segment starts one pixel after its left one: segment 1 at 4,
// segment 2 at 20.
int segment_left_x(int segment) {
    return 16 * segment - 12;
}

// Row 44 is the lowest row of the dividers. One row further down, the frame's bottom line would
// give the wheel colour everywhere.
bool tip_under_divider(console::Console& console, int pointer_x) {
    return console.point(static_cast<float>(pointer_x + pointer_tip_offset),
                         static_cast<float>(divider_bottom_y)) == wheel_colour;
}

void draw_pointer(console::Console& console, Images& images) {
    console.line(155, 56, 160, 46, pointer_colour);
    console.line(160, 46, 165, 56, pointer_colour);
    console.line(165, 56, 155, 56, pointer_colour);
    console.paint(160, 54, pointer_colour, pointer_colour);
    // The captured area is one pixel wider than the triangle on each side, so putting it down one
    // pixel further along also erases the old edge.
    images.pointer = console.get(154, 46, 166, 57);
}

}  // namespace

void shuffle_wheel(std::array<float, wheel_segments>& wheel, const RandomSource& random) {
    const int swaps = random_pick(random(), 100);
    for (int i = 0; i < swaps; ++i) {
        const int a = random_pick(random(), wheel_segments);
        const int b = random_pick(random(), wheel_segments);
        // Swapping keeps every value on the wheel and changes only its place; drawing the same
        // segment twice does nothing.
        std::swap(wheel[a - 1], wheel[b - 1]);
    }
}

std::string segment_label(float value) {
    if (value == segment_bankrupt) {
        return "Bank";
    }
    if (value == segment_free_spin) {
        return "Free";
    }
    if (value == segment_lose_turn) {
        return "Lose";
    }
    return std::to_string(static_cast<int>(value));
}

int segment_under_pointer(int pointer_x) {
    // The tip is at pointer_x + 6 and the first segment's left edge at 3, which leaves 3 to add.
    // At 2 this gives segment 1, at 296 segment 19; at 13 the tip is on the first divider, which
    // counts as segment 2.
    return (pointer_x + 3) / 16 + 1;
}

SpinPlan plan_spin(float random) {
    SpinPlan plan;
    // A random number of 0.5 gives 550 steps and a slow_down of about 1.8. With a divider roughly
    // every 16 steps, the pause grows to about 60 counts by the end, whatever the number of steps.
    plan.steps = static_cast<int>(std::floor(random * 900)) + 100;
    plan.slow_down = full_delay_counts / static_cast<float>(plan.steps) * 10;
    return plan;
}

bool step_pointer(int& pointer_x, int& direction) {
    pointer_x += direction;
    // The pointer is not pulled back: with steps of one pixel it stands at 297 once, and the next
    // step returns it to 296.
    if (pointer_x > pointer_x_max || pointer_x < pointer_x_min) {
        direction = -direction;
        return true;
    }
    return false;
}

void set_up_wheel(console::Console& console, GameState& game) {
    if (game.options.change_wheel) {
        shuffle_wheel(game.wheel, [&console] { return console.rnd(); });
    }
    for (int segment = 1; segment <= wheel_segments; ++segment) {
        const std::string label = segment_label(game.wheel[segment - 1]);
        for (std::size_t k = 0; k < label.size(); ++k) {
            // Labels run downwards, one character to a text row. Four characters fill pixel rows 8
            // to 39, clear of the row that tip_under_divider reads.
            console.locate(static_cast<int>(k) + 2, 2 * segment);
            console.print(label.substr(k, 1));
        }
    }
    console.box(frame_left_x, frame_top_y, frame_right_x, frame_bottom_y, wheel_colour);
    for (int k = 1; k < wheel_segments; ++k) {
        const auto x = static_cast<float>(16 * k + 3);
        console.line(x, divider_top_y, x, divider_bottom_y, wheel_colour);
    }
    draw_pointer(console, game.images);
    game.available_letters = alphabet;
    show_available_letters(console, game);
}

void spin(console::Console& console, GameState& game) {
    const SpinPlan plan = plan_spin(console.rnd());
    int steps = plan.steps;
    float delay = full_delay_counts;
    while (steps > 1) {
        console.put(static_cast<float>(game.pointer_x), pointer_top_y, game.images.pointer,
                    console::PutMode::replace);
        if (step_pointer(game.pointer_x, game.pointer_direction)) {
            bounce_click(console, game.options);
        }
        --steps;
        if (tip_under_divider(console, game.pointer_x)) {
            divider_tick(console, game.options);
            // The delay counts down from 100 and the pause is what it has lost, so a spin starts
            // without any pause and slows at each divider.
            delay -= plan.slow_down;
        }
        if (!game.options.fast_spin) {
            pause_counts(console, full_delay_counts - delay);
        }
        if (tip_under_divider(console, game.pointer_x)) {
            divider_tick_stop(console, game.options);
        }
    }
}

void highlight_segment(console::Console& console, GameState& game, int segment) {
    const auto x = static_cast<float>(segment_left_x(segment));
    // The picture must be taken before the inversion. It spans the 15 pixels between two dividers
    // and leaves the dividers themselves alone.
    game.segment_picture = console.get(x, segment_top_y, x + 14, divider_bottom_y);
    console.put(x, segment_top_y, game.segment_picture, console::PutMode::invert);
}

void restore_segment(console::Console& console, const GameState& game) {
    // Zero stands for no spin yet, when no picture has been saved.
    if (game.last_segment != 0) {
        console.put(static_cast<float>(segment_left_x(game.last_segment)), segment_top_y,
                    game.segment_picture, console::PutMode::replace);
    }
}

}  // namespace quibblo
