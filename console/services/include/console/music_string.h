// The speaker's music strings: notes, rests, octave, length, tempo and
// articulation, parsed into timed notes.
#pragma once

#include <string_view>
#include <vector>

namespace console {

// What a music string sets for the strings after it, as the runtime kept it.
struct MusicState {
    int octave = 4;
    int length = 4;   // 1 a whole note, 4 a quarter note
    int tempo = 120;  // quarter notes a minute
    enum class Articulation { normal, legato, staccato } articulation = Articulation::normal;
    bool background = false;
};

struct MusicNote {
    float hz = 0;  // 0: a rest
    double sound_seconds = 0;
    double total_seconds = 0;
};

// Parses a music string from the given state (which persists between strings)
// and returns its notes. A malformed part is skipped and the rest plays.
std::vector<MusicNote> parse_music(std::string_view text, MusicState& state);

}  // namespace console
