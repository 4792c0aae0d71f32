// Feeds arbitrary text to the music-string parser, twice with one state so
// that what a string leaves behind is fed too.
#include <console/music_string.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool plausible(const console::MusicNote& note) {
    return std::isfinite(note.hz) && note.hz >= 0 && note.hz <= 20000 &&
           std::isfinite(note.sound_seconds) && std::isfinite(note.total_seconds) &&
           note.sound_seconds >= 0 && note.sound_seconds <= note.total_seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    console::MusicState state;
    for (int pass = 0; pass < 2; ++pass) {
        for (const console::MusicNote& note : console::parse_music(text, state)) {
            if (!plausible(note)) {
                std::abort();
            }
        }
    }
    return 0;
}
