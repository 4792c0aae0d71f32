// Writes the keys a person types as a key script: each key after a {WAIT MS}
// of the time since the one before, so that the script typed back gives the
// same run.
#pragma once

#include "../pc/keyboard_buffer.h"

#include <fstream>
#include <optional>
#include <string>

namespace console {

class KeyRecorder {
public:
    // Starts the script at the run's time; throws std::runtime_error when
    // the file cannot be written.
    KeyRecorder(const std::string& path, double now);

    // A key the program was given at the time; written at once, so that a
    // run that ends badly keeps what came before.
    void record(double now, KeyPress key);
    const std::string& path() const { return path_; }
    // Keys the script has no way to type (Ctrl and Alt combinations), left
    // out.
    int left_out() const { return left_out_; }

private:
    std::string path_;
    std::ofstream out_;
    double last_ = 0;
    int left_out_ = 0;
};

}  // namespace console
