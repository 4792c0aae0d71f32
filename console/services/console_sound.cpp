// The speaker: tones, music strings and the bell.
#include "console_state.h"

#include <host/host.h>
#include <pc/pc.h>
#include <session/session.h>

#include <algorithm>

namespace console {

namespace {

constexpr float tone_hz_min = 37;
constexpr float tone_hz_max = 32767;

}  // namespace

void Console::tone(float hz, float ticks) {
    session_.trace().event(host_.now(), "tone " + trace_number(hz) + ' ' + trace_number(ticks));
    State& state = *state_;
    const double now = host_.now();
    // Written as a negation so that a NaN duration also counts as a stop.
    if (!(ticks > 0)) {
        if (pc_.sound.end_of(Voice::tone) > now) {
            // A tone begun at 10.000 and stopped at 10.002 is cut at 10.006, and the next may
            // start at 10.010.
            const double stop = std::max(now, state.tone_started + min_tone_s);
            pc_.sound.cut(Voice::tone, stop);
            state.tone_voice_free = stop + tone_gap_s;
        }
        return;
    }
    // The later of the two times counts: after a stop, tone_voice_free also includes the silent
    // gap.
    const double start =
        std::max(now, std::max(state.tone_voice_free, pc_.sound.end_of(Voice::tone)));
    if (start > now) {
        host_.sleep_until(start);
    }
    // The cap of 65535 ticks keeps a tone to about 3600 s.
    const double length = std::min(static_cast<double>(ticks), 65535.0) / tick_hz;
    pc_.sound.add({start, start + length, std::clamp(hz, tone_hz_min, tone_hz_max), Voice::tone});
    state.tone_started = start;
    state.tone_voice_free = start + length;
}

void Console::beep() {
    session_.trace().event(host_.now(), "bell");
    const double now = host_.now();
    const double start =
        std::max(now, std::max(state_->tone_voice_free, pc_.sound.end_of(Voice::tone)));
    pc_.sound.add({start, start + bell_s, static_cast<float>(bell_hz), Voice::tone});
    state_->tone_started = start;
    state_->tone_voice_free = start + bell_s;
    // Unlike tone(), the bell holds the caller until it has ended.
    host_.sleep_until(start + bell_s);
}

void Console::play(std::string_view music) {
    session_.trace().event(host_.now(), "play " + std::string(music));
    State& state = *state_;
    const std::vector<MusicNote> notes = parse_music(music, state.music);
    // New notes follow music already scheduled; the tone voice is not consulted.
    double start = std::max(host_.now(), pc_.sound.end_of(Voice::music));
    for (const MusicNote& note : notes) {
        // The background queue holds 32 notes; a program that plays more
        // waits for room.
        while (!state.queued_notes.empty() && state.queued_notes.front() <= host_.now()) {
            state.queued_notes.pop_front();
        }
        // With 32 end times queued, this sleeps until the earliest passes and drops it, so the
        // push below makes 32 again.
        if (state.queued_notes.size() >= background_notes_max) {
            host_.sleep_until(state.queued_notes.front());
            state.queued_notes.pop_front();
        }
        // A rest adds no sound but still advances start and takes a place in the queue.
        if (note.hz > 0 && note.sound_seconds > 0) {
            pc_.sound.add({start, start + note.sound_seconds, note.hz, Voice::music});
        }
        start += note.total_seconds;
        state.queued_notes.push_back(start);
    }
    if (!state.music.background) {
        // Foreground music returns only once the last note's full time, including any trailing
        // silence, is over.
        host_.sleep_until(start);
    }
}

}  // namespace console
