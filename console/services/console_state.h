// What the console services keep between calls.
#pragma once

#include <console/graphics_ops.h>
#include <console/music_string.h>

#include <pc/bios_clock.h>

#include <console/console.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace console {

struct Console::State {
    int foreground = 7;
    int background = 0;
    GraphicsWindow window;
    MusicState music;
    // When the sounding tone began, and when the tone voice is free again.
    double tone_started = 0;
    double tone_voice_free = 0;
    // End times of the background notes still queued.
    std::deque<double> queued_notes;
    std::uint32_t random_state = 0x50000;
    // How often rows 1 to 24 have scrolled, so that line input can follow
    // its echo up the screen.
    long scrolls = 0;
};

class Pc;
class VideoAdapter;
struct TextColours;

// The ink and paper of text on the screen: text 320 x 200 is drawn in
// colour 3 on 0, the other screens in the text colours.
TextColours text_colours(const VideoAdapter& video, int foreground, int background);
// Writes one character in a text cell (row and column from 1) in the text
// colours, as text output does, without moving the cursor.
void write_character(Pc& pc, int row, int column, int foreground, int background,
                     std::uint8_t character);

// Tone timing. A tone request starts its tone and returns at once; a second
// request waits until the sounding tone has ended. A stop (duration 0) lets
// the tone sound for at least min_tone_s and leaves the speaker silent for
// tone_gap_s before the next tone, as the time the original machine took
// for each request did: a loop of start-and-stop requests is heard as a
// buzz of 10 ms blips.
inline constexpr double min_tone_s = 0.006;
inline constexpr double tone_gap_s = 0.004;
// A tone's ticks are the BIOS's: 1193182 Hz / 65536 = 18.2065 a second.
inline constexpr double tick_hz = BiosClock::tick_hz;
inline constexpr double bell_hz = 800;
inline constexpr double bell_s = 0.25;
inline constexpr std::size_t background_notes_max = 32;

}  // namespace console
