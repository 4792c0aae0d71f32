#include <console/music_string.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace console {

namespace {

constexpr int highest_octave = 6;
constexpr int highest_note = 84;
constexpr int shortest_length = 64;  // L64: a sixty-fourth note
constexpr int slowest_tempo = 32;
constexpr int fastest_tempo = 255;
// Digits past this only make a number more out of range; stops overflow.
constexpr int number_limit = 100000;
// Each dot lengthens by 3/2; dots after the fourth are ignored, so that a
// string of dots cannot make a note last for hours (or for ever).
constexpr int most_dots = 4;

// Semitones above C of the letters A to G.
constexpr std::array<int, 7> letter_semitones = {9, 11, 0, 2, 4, 5, 7};

// Reads a music string character by character, upper-cased, blanks skipped.
class MusicReader {
public:
    explicit MusicReader(std::string_view text) : text_(text) {}

    // The next character, or 0 at the end.
    char peek() {
        skip_blanks();
        if (pos_ >= text_.size()) {
            return 0;
        }
        char c = text_[pos_];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    char next() {
        char c = peek();
        if (pos_ < text_.size()) {
            ++pos_;
        }
        return c;
    }

    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // A decimal number, or nothing when none follows. "=name;" (a number
    // from a variable, which this console has not) is skipped as nothing.
    std::optional<int> number() {
        if (take('=')) {
            skip_past(';');
            return std::nullopt;
        }
        char c = peek();
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        int value = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = std::min(value * 10 + (text_[pos_] - '0'), number_limit);
            ++pos_;
        }
        return value;
    }

    // The factor of the dots that follow.
    double dots() {
        double factor = 1;
        for (int count = 0; take('.'); ++count) {
            if (count < most_dots) {
                factor *= 1.5;
            }
        }
        return factor;
    }

    void skip_past(char c) {
        while (pos_ < text_.size() && text_[pos_++] != c) {
        }
    }

private:
    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool in_range(std::optional<int> value, int low, int high) {
    return value && *value >= low && *value <= high;
}

double sounding_fraction(MusicState::Articulation articulation) {
    switch (articulation) {
        case MusicState::Articulation::legato:
            return 1.0;
        case MusicState::Articulation::staccato:
            return 0.75;
        case MusicState::Articulation::normal:
            break;
    }
    return 0.875;
}

// Note 0 is a rest; note n sounds 440 * 2^((n - 46) / 12) Hz (N46 is A of octave 3).
MusicNote make_note(int note, int length, double dot_factor, const MusicState& state) {
    MusicNote result;
    result.total_seconds = 240.0 / (state.tempo * length) * dot_factor;
    if (note > 0) {
        result.hz = static_cast<float>(440.0 * std::exp2((note - 46) / 12.0));
        result.sound_seconds = result.total_seconds * sounding_fraction(state.articulation);
    }
    return result;
}

// Sets the mode of "M" and the letter; false when the letter names none.
bool set_mode(char mode, MusicState& state) {
    switch (mode) {
        case 'N':
            state.articulation = MusicState::Articulation::normal;
            return true;
        case 'L':
            state.articulation = MusicState::Articulation::legato;
            return true;
        case 'S':
            state.articulation = MusicState::Articulation::staccato;
            return true;
        case 'F':
            state.background = false;
            return true;
        case 'B':
            state.background = true;
            return true;
    }
    return false;
}

}  // namespace

// A command whose number is missing or out of range has no effect. A note
// with an out-of-range length plays at the current length, and a sharp or
// flat that leaves the range of notes is clamped to note 1 or 84.
std::vector<MusicNote> parse_music(std::string_view text, MusicState& state) {
    // A state set by hand could divide by zero below.
    state.octave = std::clamp(state.octave, 0, highest_octave);
    state.length = std::clamp(state.length, 1, shortest_length);
    state.tempo = std::clamp(state.tempo, slowest_tempo, fastest_tempo);
    MusicReader reader(text);
    std::vector<MusicNote> notes;
    while (char command = reader.next()) {
        switch (command) {
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G': {
                int semitone = letter_semitones[command - 'A'];
                if (reader.take('#') || reader.take('+')) {
                    ++semitone;
                } else if (reader.take('-')) {
                    --semitone;
                }
                std::optional<int> length = reader.number();
                double dot_factor = reader.dots();
                int note = std::clamp(12 * state.octave + semitone + 1, 1, highest_note);
                notes.push_back(
                    make_note(note, in_range(length, 1, shortest_length) ? *length : state.length,
                              dot_factor, state));
                break;
            }
            case 'N': {
                std::optional<int> note = reader.number();
                double dot_factor = reader.dots();
                if (in_range(note, 0, highest_note)) {
                    notes.push_back(make_note(*note, state.length, dot_factor, state));
                }
                break;
            }
            case 'P': {
                std::optional<int> length = reader.number();
                double dot_factor = reader.dots();
                if (in_range(length, 1, shortest_length)) {
                    notes.push_back(make_note(0, *length, dot_factor, state));
                }
                break;
            }
            case 'O':
                if (std::optional<int> octave = reader.number();
                    in_range(octave, 0, highest_octave)) {
                    state.octave = *octave;
                }
                break;
            case 'L':
                if (std::optional<int> length = reader.number();
                    in_range(length, 1, shortest_length)) {
                    state.length = *length;
                }
                break;
            case 'T':
                if (std::optional<int> tempo = reader.number();
                    in_range(tempo, slowest_tempo, fastest_tempo)) {
                    state.tempo = *tempo;
                }
                break;
            case '<':
                state.octave = std::max(state.octave - 1, 0);
                break;
            case '>':
                state.octave = std::min(state.octave + 1, highest_octave);
                break;
            case 'M':
                if (set_mode(reader.peek(), state)) {
                    reader.next();
                }
                break;
            case 'X':
                // A substring from a variable ("X name;"): there are no variables.
                reader.skip_past(';');
                break;
            default:
                // Anything else, ";" separators included, is skipped.
                break;
        }
    }
    return notes;
}

}  // namespace console
