#include <pc/square_synth.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace console {

namespace {

constexpr std::size_t table_size = 2048;  // a power of two, for index masks
constexpr std::size_t table_mask = table_size - 1;
// 421 harmonics of the lowest tone (37 Hz) reach 15.6 kHz: enough for a speaker.
constexpr int most_harmonics = 421;
// Each voice peaks here, so both voices together stay below full scale.
constexpr double voice_amplitude = 0.3;
// Raised-cosine fade at each end of a segment, against clicks; a short segment
// fades over half its length each way, so even a blip of a few ms sounds.
constexpr double fade_seconds = 0.002;

double fade_gain(double seconds_from_edge, double fade) {
    if (seconds_from_edge >= fade) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * seconds_from_edge / fade);
}

}  // namespace

SquareSynth::SquareSynth(int sample_rate) : sample_rate_(sample_rate) {
    if (sample_rate <= 0) {
        throw std::invalid_argument("sample rate must be positive");
    }
    std::vector<double> sine(table_size);
    for (std::size_t i = 0; i < table_size; ++i) {
        sine[i] = std::sin(2 * std::numbers::pi * static_cast<double>(i) / table_size);
    }
    // Harmonic counts about 1.5 times apart: each table adds the harmonics
    // that the one before lacks, and a tone loses at most its top third.
    std::vector<double> sum(table_size, 0.0);
    int harmonic = 1;
    for (int harmonics = 1; harmonics <= most_harmonics;
         harmonics += 2 * std::max(1, (harmonics + 1) / 4)) {
        for (; harmonic <= harmonics; harmonic += 2) {
            for (std::size_t i = 0; i < table_size; ++i) {
                sum[i] += sine[(i * harmonic) & table_mask] / harmonic;
            }
        }
        double peak = *std::max_element(sum.begin(), sum.end());
        std::vector<float> table(table_size);
        for (std::size_t i = 0; i < table_size; ++i) {
            table[i] = static_cast<float>(sum[i] / peak);
        }
        tables_.push_back(std::move(table));
        table_harmonics_.push_back(harmonics);
    }
}

// The table with the most harmonics that all stay below half the sample rate.
const std::vector<float>& SquareSynth::table_for(double hz) const {
    double highest_harmonic = sample_rate_ / (2 * hz);
    std::size_t i = 0;
    while (i + 1 < tables_.size() && table_harmonics_[i + 1] < highest_harmonic) {
        ++i;
    }
    return tables_[i];
}

void SquareSynth::render(std::span<const SoundSegment> segments, double start_time,
                         std::span<float> out) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!std::isfinite(start_time)) {
        return;
    }
    const double rate = sample_rate_;
    const double first_sample = std::round(start_time * rate);
    for (const SoundSegment& segment : segments) {
        const double hz = segment.hz;
        // Negated tests also drop NaN.
        if (!(hz > 0 && hz < rate / 2) || !std::isfinite(segment.start) ||
            !(segment.end > segment.start)) {
            continue;
        }
        const double segment_start = segment.start * rate;  // in samples
        const double segment_end = segment.end * rate;
        // Samples from the first at or after the start to the last before the end.
        const double size = static_cast<double>(out.size());
        const double begin = std::clamp(std::ceil(segment_start) - first_sample, 0.0, size);
        const double end = std::clamp(std::ceil(segment_end) - first_sample, 0.0, size);
        const double fade = std::min(fade_seconds, (segment.end - segment.start) / 2);
        const std::vector<float>& table = table_for(hz);
        for (auto i = static_cast<std::size_t>(begin); i < static_cast<std::size_t>(end); ++i) {
            const double k = first_sample + static_cast<double>(i);
            const double cycles = hz * (k - segment_start) / rate;
            const double position = (cycles - std::floor(cycles)) * table_size;
            const auto index = static_cast<std::size_t>(position);
            const double weight = position - static_cast<double>(index);
            const double low = table[index & table_mask];
            const double high = table[(index + 1) & table_mask];
            const double gain = fade_gain((k - segment_start) / rate, fade) *
                                fade_gain((segment_end - k) / rate, fade);
            out[i] += static_cast<float>(voice_amplitude * gain * (low + weight * (high - low)));
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace console
