#include <host/key_recorder.h>

#include <cmath>

namespace console {

namespace {

// The script counts in whole milliseconds of the run: gaps between rounded
// times, so that rounding never adds up over a long recording.
long long milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

}  // namespace

KeyRecorder::KeyRecorder(std::string path, const ScriptHeader& header, double now)
    : path_(std::move(path)),
      text_(script_header_text(header)),
      last_taken_ms_(milliseconds(now)),
      last_arrival_ms_(milliseconds(now)) {}

void KeyRecorder::notice_taken(double now, const KeyboardBuffer& keyboard) {
    if (!taken_ && keyboard.removed_total() >= ordinal_) {
        taken_ = true;
        last_taken_ms_ = milliseconds(now);
    }
}

void KeyRecorder::record(double now, KeyPress key, const KeyboardBuffer& keyboard, bool lost) {
    const long long at = milliseconds(now);
    // Every key is timed: it arrives at its moment whether the program
    // waits for it or polls.
    if (taken_) {
        text_ += "{WAIT " + std::to_string(at - last_taken_ms_) + '}';
    } else {
        text_ += "{AHEAD " + std::to_string(at - last_arrival_ms_) + '}';
    }
    text_ += script_text_for(key);
    // A line a key entered, for the reader.
    if (key.character == '\r') {
        text_ += '\n';
    }
    last_arrival_ms_ = at;
    taken_ = lost;
    if (lost) {
        last_taken_ms_ = at;
    }
    ordinal_ = keyboard.pushed_total();
}

}  // namespace console
