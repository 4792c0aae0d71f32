/*
 * Checks SquareSynth by rendering short stretches of sound into float buffers and measuring the
 * samples, since a waveform can't be compared by eye. Pitch is read from zero crossings, loudness
 * from peaks and energy, and the content at one frequency from a correlation with a sine and
 * cosine. The fixture supplies one synth at 48000 Hz, and most tests reach it through a helper
 * that sizes the buffer from a duration. The chunk test calls the synth directly instead, because
 * there the buffer sizes and start times are the point.
 */
#include <pc/square_synth.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace console {
namespace {

constexpr int rate_hz = 48000;

std::vector<float> render(const SquareSynth& synth, const std::vector<SoundSegment>& segments,
                          double start_time, double seconds) {
    // Rounded, not truncated: a product that lands just under a whole number would otherwise lose
    // its last sample.
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * synth.sample_rate())));
    synth.render(segments, start_time, out);
    return out;
}

int upward_zero_crossings(const std::vector<float>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // The comparison adds 0 or 1. A sound that starts from silence isn't counted at its start,
        // as the sample before it is 0 and not negative.
        count += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return count;
}

float peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float result = 0;
    for (std::size_t i = from; i < to; ++i) {
        result = std::max(result, std::abs(samples[i]));
    }
    return result;
}

// Amplitude of the whole-hertz frequency in a one-second window.
double amplitude_at(const std::vector<float>& samples, double hz) {
    // Correlating with both cosine and sine makes the result independent of phase. Over one
    // second, other whole-hertz tones below half the rate cancel out, so harmonics don't leak into
    // each other. The samples must have been rendered at rate_hz.
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double angle = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate_hz;
        re += samples[i] * std::cos(angle);
        im += samples[i] * std::sin(angle);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(samples.size());
}

class SquareSynthTest : public ::testing::Test {
protected:
    SquareSynth synth{rate_hz};
};

TEST_F(SquareSynthTest, SoundsThePitchOfTheSegment) {
    for (float hz : {37.0f, 440.0f, 1000.0f, 4186.0f, 15000.0f}) {
        SCOPED_TRACE(hz);
        // The window from 0.5 to 1.5 s lies inside the segment, so no edge is measured. Lasting
        // one second, it holds as many crossings as the pitch in hertz, give or take one for where
        // the phase is cut.
        std::vector<float> out = render(synth, {{0, 2, hz, Voice::tone}}, 0.5, 1.0);
        EXPECT_NEAR(upward_zero_crossings(out), hz, 1);
    }
}

TEST_F(SquareSynthTest, SoundsOnlyWithinTheSegmentAndFadesAtItsEdges) {
    std::vector<float> out = render(synth, {{0.1, 0.3, 1000, Voice::music}}, 0, 0.5);
    const std::size_t start = rate_hz / 10;
    const std::size_t end = 3 * rate_hz / 10;
    // 12 samples. The fade has to keep the first and last 12 below 0.02, while the level is judged
    // 480 samples (10 ms) in from each edge.
    const std::size_t quarter_ms = rate_hz / 4000;
    EXPECT_EQ(peak(out, 0, start), 0);
    EXPECT_EQ(peak(out, end, out.size()), 0);
    EXPECT_GT(peak(out, start + rate_hz / 100, end - rate_hz / 100), 0.25);
    EXPECT_LT(peak(out, start, start + quarter_ms), 0.02);
    EXPECT_LT(peak(out, end - quarter_ms, end), 0.02);
}

TEST_F(SquareSynthTest, StaysWithinFullScale) {
    // Two voices in phase add up; five overlapping segments reach the limit.
    std::vector<float> two =
        render(synth, {{0, 1, 500, Voice::tone}, {0, 1, 500, Voice::music}}, 0, 1);
    EXPECT_GT(peak(two, 0, two.size()), 0.5);
    EXPECT_LE(peak(two, 0, two.size()), 1.0);

    std::vector<SoundSegment> many(5, {0, 1, 37, Voice::tone});
    std::vector<float> clipped = render(synth, many, 0, 1);
    // Equality shows both that the limit is reached and that it isn't passed.
    EXPECT_EQ(peak(clipped, 0, clipped.size()), 1.0);
}

TEST_F(SquareSynthTest, AShortBlipIsAudible) {
    std::vector<float> out = render(synth, {{0.01, 0.016, 800, Voice::tone}}, 0, 0.03);
    double energy = 0;
    for (float sample : out) {
        energy += sample * sample;
    }
    // Divided by the 288 samples of the blip, not the 1440 of the buffer, so the silence around it
    // doesn't lower the figure.
    double rms_over_blip = std::sqrt(energy / (0.006 * rate_hz));
    EXPECT_GT(rms_over_blip, 0.1);
}

TEST_F(SquareSynthTest, SilenceAndUnplayableTonesGiveZeros) {
    const std::vector<std::vector<SoundSegment>> silent_cases = {
        {},
        {{0, 1, 0, Voice::tone}},               // no pitch
        {{0, 1, 24000, Voice::tone}},           // at half the sample rate
        {{0, 1, 32767, Voice::music}},          // above it
        {{2, 3, 440, Voice::tone}},             // after the window
        {{0.5, 0.5, 440, Voice::tone}},         // no length
        {{0.6, 0.4, 440, Voice::tone}},         // ends before it starts
        {{std::nan(""), 1, 440, Voice::tone}},  // broken times
        {{0, std::nan(""), 440, Voice::tone}},
    };
    for (std::size_t i = 0; i < silent_cases.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<float> out = render(synth, silent_cases[i], 0, 1);
        EXPECT_EQ(peak(out, 0, out.size()), 0);
    }
}

TEST_F(SquareSynthTest, HighTonesDoNotAlias) {
    // A 5 kHz square has harmonics at 15, 25, 35 kHz... Above 24 kHz they
    // would fold back to 23 and 13 kHz if the wave were not band-limited.
    std::vector<float> out = render(synth, {{0, 2, 5000, Voice::tone}}, 0.5, 1.0);
    double fundamental = amplitude_at(out, 5000);
    EXPECT_GT(fundamental, 0.2);
    // The third harmonic of a square has a third of the fundamental's amplitude, so a fifth leaves
    // room for some loss near the top.
    EXPECT_GT(amplitude_at(out, 15000), fundamental / 5);
    EXPECT_LT(amplitude_at(out, 23000), fundamental * 1e-3);
    EXPECT_LT(amplitude_at(out, 13000), fundamental * 1e-3);
}

TEST_F(SquareSynthTest, RenderingInChunksEqualsRenderingInOneGo) {
    // These cover an overlap, a segment starting just where another ends, and one that outlasts
    // the 0.6 s rendered.
    const std::vector<SoundSegment> segments = {
        {0.01, 0.2, 440, Voice::tone},
        {0.05, 0.5, 261.63f, Voice::music},
        {0.2, 0.206, 1200, Voice::tone},
        {0.3, 10, 9000, Voice::tone},
    };
    std::vector<float> whole = render(synth, segments, 0, 0.6);
    std::vector<float> chunked;
    std::size_t chunk = 1;
    while (chunked.size() < whole.size()) {
        std::size_t count = std::min(chunk, whole.size() - chunked.size());
        std::vector<float> part(count);
        synth.render(segments, static_cast<double>(chunked.size()) / rate_hz, part);
        chunked.insert(chunked.end(), part.begin(), part.end());
        // Chunks of 1, 10, 37, 118 and so on put the joins at uneven places in the waves.
        chunk = chunk * 3 + 7;
    }
    // Compared exactly: a phase or fade that depended on where a call begins would show up here.
    EXPECT_EQ(chunked, whole);
    EXPECT_GT(peak(whole, 0, whole.size()), 0);
}

TEST(SquareSynth, RefusesARateThatIsNotPositive) {
    EXPECT_THROW(SquareSynth(0), std::invalid_argument);
    EXPECT_THROW(SquareSynth(-44100), std::invalid_argument);
}

}  // namespace
}  // namespace console
