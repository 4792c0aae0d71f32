#include "speaker_audio.h"

#include "quiet_standard_error.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <span>
#include <vector>

namespace console {

namespace {

constexpr int sample_rate_hz = 48000;
constexpr int buffer_samples = 256;  // 5.3 ms a callback
// A segment must be on the timeline before the callback renders its start,
// so the rendered time trails the clock by one buffer and this margin for
// the callback's irregular timing; heard about 20 ms after the request.
constexpr double latency_margin_s = 0.005;
// The device's clock and the run's drift apart slowly; past this the
// rendered time moves by one sample, past the reset it jumps.
constexpr double drift_step_s = 0.002;
constexpr double drift_reset_s = 0.05;
constexpr double drift_smoothing = 0.05;
// Silence this long closes the device (its thread wakes 190 times a second)
// and SDL's sound with it.
constexpr double rest_after_s = 2;

}  // namespace

SpeakerAudio::SpeakerAudio(SoundTimeline& timeline, const RunClock& clock, std::string program_name,
                           bool muted, int volume)
    : timeline_(timeline),
      clock_(clock),
      program_name_(std::move(program_name)),
      muted_(muted),
      volume_(std::clamp(volume, 0, 100)) {
    if (!muted) {
        open();
    }
}

SpeakerAudio::~SpeakerAudio() {
    stop_device();
}

void SpeakerAudio::open() {
    tried_to_open_ = true;
    std::string failure;
    {
        const QuietStandardError quiet;
        failure = start_device();
    }
    if (!device_ && !warned_) {
        std::cerr << program_name_ << ": no sound device (" << failure << "); running silent\n";
        warned_ = true;
    }
}

std::string SpeakerAudio::start_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SDL_GetError();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate_hz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = &SpeakerAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_) {
        // The device starts paused: the synthesizer is ready before it runs.
        clock_started_ = false;
        synth_.emplace(obtained.freq);
        latency_s_ = static_cast<double>(obtained.samples) / obtained.freq + latency_margin_s;
        SDL_PauseAudioDevice(device_, 0);
        return {};
    }
    // Without a device SDL's sound would only look for one, on a thread
    // that wakes ten times a second.
    std::string failure = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
}

void SpeakerAudio::stop_device() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SpeakerAudio::set_muted(bool muted) {
    muted_ = muted;
    if (!muted && !tried_to_open_) {
        open();
    }
}

void SpeakerAudio::set_volume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
}

void SpeakerAudio::keep_up(double now) {
    if (device_) {
        const double silent_from =
            std::max(timeline_.end_of(Voice::tone), timeline_.end_of(Voice::music));
        rest_at_ = std::max(silent_from, now) + rest_after_s;
        if (now >= silent_from + rest_after_s) {
            stop_device();
            resting_ = true;
            rest_at_.reset();
            version_at_rest_ = timeline_.version();
        }
        return;
    }
    if (resting_ && !muted_ && timeline_.version() != version_at_rest_) {
        resting_ = false;
        resume_from_s_ = now;
        const QuietStandardError quiet;
        start_device();
        return;
    }
    timeline_.between(now, now);
}

void SDLCALL SpeakerAudio::fill(void* self, Uint8* stream, int length) {
    static_cast<SpeakerAudio*>(self)->render(reinterpret_cast<float*>(stream),
                                             length / static_cast<int>(sizeof(float)));
}

void SpeakerAudio::render(float* out, int count) {
    const std::span<float> samples(out, static_cast<std::size_t>(count));
    if (clock_.paused()) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    const double rate = synth_->sample_rate();
    const double now = clock_.now();
    const double wanted_sample = std::round((now - latency_s_) * rate);
    const double behind = wanted_sample - static_cast<double>(next_sample_);
    drift_samples_ += drift_smoothing * (behind - drift_samples_);
    if (!clock_started_) {
        // Opening took a while: start at the sound that asked for it.
        next_sample_ =
            static_cast<std::int64_t>(std::min(wanted_sample, std::round(resume_from_s_ * rate)));
        drift_samples_ = 0;
        clock_started_ = true;
    } else if (std::abs(behind) > drift_reset_s * rate) {
        next_sample_ = static_cast<std::int64_t>(wanted_sample);
        drift_samples_ = 0;
        clock_started_ = true;
    } else if (std::abs(drift_samples_) > drift_step_s * rate) {
        const int step = drift_samples_ > 0 ? 1 : -1;
        next_sample_ += step;
        drift_samples_ -= step;
    }
    const double from = static_cast<double>(next_sample_) / rate;
    const double to = static_cast<double>(next_sample_ + count) / rate;
    next_sample_ += count;
    const std::vector<SoundSegment> segments = timeline_.between(from, to);
    if (segments.empty() || muted_) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    synth_->render(segments, from, samples);
    // The ear hears loudness about as the square of the amplitude's share.
    const double share = volume_ / 100.0;
    const auto gain = static_cast<float>(share * share);
    if (gain < 1.0f) {
        for (float& sample : samples) {
            sample *= gain;
        }
    }
}

}  // namespace console
