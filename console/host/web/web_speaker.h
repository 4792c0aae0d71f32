// The speaker through the page's Web Audio: what the timeline played since
// the last look is rendered with the band-limited square wave and handed to
// the page, which plays it a fixed short latency behind the run's clock.
#pragma once

#include <pc/sound_timeline.h>
#include <pc/square_synth.h>

#include <cstdint>
#include <optional>

namespace console {

class WebSpeaker {
public:
    // The volume is 0 to 100, heard as in the window.
    WebSpeaker(SoundTimeline& timeline, bool muted, int volume);

    // Renders the sound up to the time. Until the page's audio runs (after
    // the first key or click) and when muted, the sound is let go.
    void keep_up(double now);
    // Whether sound is still to come after the time: then the host looks
    // again within a frame rather than sleeping until the next key.
    bool sounding(double now) const;

private:
    SoundTimeline& timeline_;
    bool muted_;
    float gain_;
    std::optional<SquareSynth> synth_;
    std::int64_t next_sample_ = 0;  // sample k sounds at k / rate
};

}  // namespace console
