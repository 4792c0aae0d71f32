// What the speaker plays, as timed tone segments on the run's clock. The
// console adds segments; the window's audio callback and the WAV writer
// render them. Safe to use from the audio thread.
#pragma once

#include <mutex>
#include <vector>

namespace console {

// Tone requests and background music sound on voices of their own, so a
// click made during a background note does not cut the note short.
enum class Voice { tone, music };

struct SoundSegment {
    double start = 0;  // seconds since the run started
    double end = 0;
    float hz = 0;
    Voice voice = Voice::tone;
};

class SoundTimeline {
public:
    // Keeps every segment (for a WAV of the whole run) or only recent ones.
    explicit SoundTimeline(bool keep_all = false) : keep_all_(keep_all) {}

    void add(const SoundSegment& segment);
    // Ends the voice's segments that still sound at the time.
    void cut(Voice voice, double at);
    // When the voice's last segment ends (0 when it has none).
    double end_of(Voice voice) const;
    // Segments overlapping [from, to), and forgets older ones unless keeping all.
    std::vector<SoundSegment> between(double from, double to);
    std::vector<SoundSegment> all() const;
    // Grows with every change, so a listener can tell when to look again.
    unsigned version() const;

private:
    mutable std::mutex mutex_;
    std::vector<SoundSegment> segments_;
    bool keep_all_;
    unsigned version_ = 0;
};

}  // namespace console
