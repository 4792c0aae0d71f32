/*
 * Makes the game's sounds from console tones, each behind the sound option. Short clicks are a
 * tone cut off by a second call with zero ticks, and some effects put a counted pause between the
 * two to set their length. The divider tick is split into a start and a stop, so its caller
 * decides how long it sounds.
 */
#include "sound_effects.h"

#include "pause.h"

namespace quibblo {

namespace {

// A tone of zero ticks stops the sounding one.
constexpr float stop_ticks = 0;

}  // namespace

void beep(console::Console& console, const Options& options) {
    if (options.sound_on) {
        console.beep();
    }
}

void buzz(console::Console& console, const Options& options) {
    if (!options.sound_on) {
        return;
    }
    // A rise of 101 steps, each tone cut off at once by the zero-tick call, so the buzz is far
    // shorter than 101 ticks.
    for (int hz = 1000; hz <= 1100; ++hz) {
        console.tone(static_cast<float>(hz), 1);
        console.tone(static_cast<float>(hz), stop_ticks);
    }
}

void ding(console::Console& console, const Options& options) {
    if (options.sound_on) {
        // MB plays in the background, so the game goes on during the note: a quarter-note A sharp
        // in octave 3.
        console.play("MB L4 O3 A#");
    }
}

void bankrupt_tune(console::Console& console, const Options& options) {
    if (!options.sound_on) {
        return;
    }
    for (int hz = 1000; hz >= 540; hz -= 5) {
        // The length falls with the pitch, from 1 tick at 1000 Hz to 0.54 at 540, so the tune
        // speeds up as it drops.
        console.tone(static_cast<float>(hz), static_cast<float>(hz) / 1000);
    }
}

void vowel_alarm(console::Console& console, const Options& options) {
    if (!options.sound_on) {
        return;
    }
    for (int i = 0; i < 10; ++i) {
        console.tone(1000, 1);
        console.tone(500, 1);
    }
}

void click(console::Console& console, const Options& options) {
    if (options.sound_on) {
        console.tone(37, 1);
        console.tone(37, stop_ticks);
    }
}

void bounce_click(console::Console& console, const Options& options) {
    if (options.sound_on) {
        console.tone(1000, 1);
        // Thirty counts are 4.5 ms, the length of the click.
        pause_counts(console, 30);
        console.tone(1000, stop_ticks);
    }
}

void divider_tick(console::Console& console, const Options& options) {
    if (options.sound_on) {
        // Five ticks are only the upper limit; divider_tick_stop normally cuts the tone short.
        console.tone(37, 5);
    }
}

void divider_tick_stop(console::Console& console, const Options& options) {
    if (options.sound_on) {
        console.tone(137, stop_ticks);
    }
}

void title_sweep(console::Console& console, const Options& options, int line) {
    if (options.sound_on) {
        console.tone(static_cast<float>(100 * line + 37), 1);
        pause_counts(console, 100 - line);
        console.tone(37, stop_ticks);
    }
}

}  // namespace quibblo
