#include "web_speaker.h"

#include "web_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace console {

namespace {

// After a long time without a look (the tab was hidden) the sound of that
// time is dropped rather than played late.
constexpr double longest_chunk_s = 0.25;

}  // namespace

WebSpeaker::WebSpeaker(SoundTimeline& timeline, bool muted, int volume)
    : timeline_(timeline), muted_(muted) {
    // The ear hears loudness about as the square of the amplitude's share.
    const double share = std::clamp(volume, 0, 100) / 100.0;
    gain_ = static_cast<float>(share * share);
}

void WebSpeaker::keep_up(double now) {
    const int rate = muted_ ? 0 : page::audio_rate();
    if (rate <= 0) {
        timeline_.between(now, now);
        synth_.reset();
        return;
    }
    const auto to_sample = static_cast<std::int64_t>(std::floor(now * rate));
    if (!synth_ || synth_->sample_rate() != rate) {
        synth_.emplace(rate);
        next_sample_ = to_sample;
    }
    next_sample_ =
        std::max(next_sample_, to_sample - static_cast<std::int64_t>(longest_chunk_s * rate));
    if (to_sample <= next_sample_) {
        return;
    }
    const double from = static_cast<double>(next_sample_) / rate;
    const std::vector<SoundSegment> segments = timeline_.between(from, now);
    if (!segments.empty()) {
        std::vector<float> samples(static_cast<std::size_t>(to_sample - next_sample_));
        synth_->render(segments, from, samples);
        for (float& sample : samples) {
            sample *= gain_;
        }
        page::play(samples, from);
    }
    next_sample_ = to_sample;
}

bool WebSpeaker::sounding(double now) const {
    return synth_ && std::max(timeline_.end_of(Voice::tone), timeline_.end_of(Voice::music)) > now;
}

}  // namespace console
