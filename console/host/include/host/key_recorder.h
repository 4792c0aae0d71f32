// Writes the keys a person types as a key script that types them back at
// the same moments: a header with what the run needs to repeat itself, then
// each key after the wait since the program took the key before it ({WAIT}),
// or, typed ahead while that key was still unread, since it came ({AHEAD}).
#pragma once

#include <host/key_script.h>

#include <string>

namespace console {

class KeyRecorder {
public:
    // Starts the script at the run's time; the owner writes text() to path()
    // when the recording ends.
    KeyRecorder(std::string path, const ScriptHeader& header, double now);

    // A key given to the program at the time: put into the keyboard, or lost
    // to a full buffer (which counts as taken at once, as the script has it).
    void record(double now, KeyPress key, const KeyboardBuffer& keyboard, bool lost);
    // Notes when the program has taken the key recorded last (read or
    // flushed); called before time moves on.
    void notice_taken(double now, const KeyboardBuffer& keyboard);

    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string path_;
    std::string text_;
    long long last_taken_ms_ = 0;
    long long last_arrival_ms_ = 0;
    bool taken_ = true;
    std::uint64_t ordinal_ = 0;  // the keyboard's count of keys put in, at the last key
};

}  // namespace console
