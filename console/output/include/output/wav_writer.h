#pragma once

#include <pc/sound_timeline.h>

#include <span>
#include <string>

namespace console {

// Writes what the segments play from time 0 to the duration as a mono 16-bit
// PCM WAV; throws std::runtime_error with the reason when the file cannot
// be written whole.
void write_wav(const std::string& path, std::span<const SoundSegment> segments,
               double duration_seconds, int sample_rate = 44100);

}  // namespace console
