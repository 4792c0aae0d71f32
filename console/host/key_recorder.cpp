/*
 * Appends each key a script can express to the file, preceded by the rounded wait since the last
 * key written.
 */
#include "key_recorder.h"

#include "key_script.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace console {

KeyRecorder::KeyRecorder(const std::string& path, double now)
    : path_(path), out_(path, std::ios::binary), last_(now) {
    if (!out_) {
        throw std::runtime_error("cannot write " + path);
    }
}

void KeyRecorder::record(double now, KeyPress key) {
    const std::optional<std::string> text = script_text_for(key);
    if (!text) {
        // last_ stays as it is, so the next wait covers this key too: keys at 1.0, 1.4 (left out)
        // and 2.0 s give {WAIT 1000}.
        ++left_out_;
        return;
    }
    const auto wait_ms = static_cast<long long>(std::lround(std::max(0.0, now - last_) * 1000));
    last_ = now;
    if (wait_ms > 0) {
        out_ << "{WAIT " << wait_ms << '}';
    }
    out_ << *text;
    // A line a key entered, for the reader.
    if (key.character == '\r') {
        out_ << '\n';
    }
    out_.flush();
}

}  // namespace console
