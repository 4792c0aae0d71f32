// An MP4 file of H.264 video and AAC sound, through FFmpeg's libraries: the
// only code that uses them. Pictures come at a constant frame rate, sound as
// mono samples; both start at the file's time 0.
#pragma once

#include "yuv_picture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace console {

class Mp4Writer {
public:
    struct Format {
        int width = 0;
        int height = 0;
        // Width to height of a pixel as players show it.
        int pixel_aspect_width = 1;
        int pixel_aspect_height = 1;
        int frames_per_second = 60;
        int sample_rate = 48000;
    };
    // Creates the file; throws std::runtime_error with the reason.
    Mp4Writer(const std::string& path, const Format& format);
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // The picture (of the format's size) for the next count frames.
    void add_picture(const YuvPicture& picture, int count);
    // The next samples of the sound, from -1 to 1.
    void add_sound(std::span<const float> samples);
    // Bytes written to the file so far.
    std::uint64_t bytes() const;
    // Ends both streams and closes the file; throws std::runtime_error with
    // the reason when it is not complete. Without it the file is left as far
    // as it got.
    void close();

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace console
