// Renders the speaker's tone segments as band-limited square waves, for the
// window's audio callback and the WAV writer.
#pragma once

#include <pc/sound_timeline.h>

#include <span>
#include <vector>

namespace console {

class SquareSynth {
public:
    // Throws std::invalid_argument unless the rate is positive.
    explicit SquareSynth(int sample_rate);

    // Renders the samples of [start_time, start_time + out.size() / sample rate).
    // Sample k of the run sounds at k / sample rate (start_time is rounded to a
    // sample) and a segment's phase counts from the segment's start, so the
    // output depends only on the segments and the times: rendering in chunks
    // gives the same samples as rendering in one go.
    void render(std::span<const SoundSegment> segments, double start_time,
                std::span<float> out) const;

    int sample_rate() const { return sample_rate_; }

private:
    const std::vector<float>& table_for(double hz) const;

    int sample_rate_;
    // One cycle of a square wave made of the odd harmonics up to
    // table_harmonics_[i], scaled to a peak of 1; ever more harmonics.
    std::vector<std::vector<float>> tables_;
    std::vector<int> table_harmonics_;
};

}  // namespace console
