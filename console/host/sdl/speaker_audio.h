// The speaker through the sound device: an SDL audio callback renders the
// timeline's segments with the band-limited square wave, a fixed short
// latency behind the run's clock.
#pragma once

#include <pc/sound_timeline.h>
#include <pc/square_synth.h>
#include "run_clock.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace console {

class SpeakerAudio {
public:
    // Opens the sound device unless muted (then on the first unmute). With
    // no device the run is silent after one warning line on standard error,
    // given once for the whole run.
    // While the clock is paused the device plays silence and the timeline
    // waits. The volume is 0 to 100.
    SpeakerAudio(SoundTimeline& timeline, const RunClock& clock, std::string program_name,
                 bool muted, int volume);
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio();

    void set_muted(bool muted);
    bool muted() const { return muted_; }
    void set_volume(int volume);
    int volume() const { return volume_; }
    // The sound device was asked for and could not be opened.
    bool missing_device() const { return tried_to_open_ && !device_ && !resting_; }
    // Called now and then by the window: after a while of silence the
    // device rests (closed, so a waiting program costs nothing) until new
    // sound comes; without a device nobody renders the timeline, so its past
    // segments are let go here.
    void keep_up(double now);
    // When keep_up wants to be called next, while the device is open.
    std::optional<double> next_keep_up() const { return rest_at_; }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void render(float* out, int count);
    void open();
    // Starts SDL's sound and the device; why it cannot, empty when it can.
    // SDL's sound is started exactly while the device is open.
    std::string start_device();
    void stop_device();

    SoundTimeline& timeline_;
    const RunClock& clock_;
    std::string program_name_;
    std::atomic<bool> muted_;
    std::atomic<int> volume_;
    bool tried_to_open_ = false;
    bool warned_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool resting_ = false;
    unsigned version_at_rest_ = 0;
    std::optional<double> rest_at_;
    // Where a reopened device starts rendering: the sound that woke it.
    double resume_from_s_ = 0;
    std::optional<SquareSynth> synth_;
    double latency_s_ = 0;
    // Audio thread only: the run's clock in samples, sample k sounding at
    // k / rate, and how far it trails the wall clock, smoothed.
    std::int64_t next_sample_ = 0;
    bool clock_started_ = false;
    double drift_samples_ = 0;
};

}  // namespace console
