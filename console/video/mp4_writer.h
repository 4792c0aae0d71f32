// An MP4 file of H.264 video and AAC sound. FFmpeg's libraries, which make
// it, are a module of their own (mp4_module.cpp), loaded at the first video:
// they and what they load are some 25 MB of memory that a run without a
// video does not carry. Pictures come at a constant frame rate, sound as
// mono samples; both start at the file's time 0.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace console {

// A picture in 4:2:0: the luma plane and the colour planes at half the width
// and height.
struct YuvPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> luma;  // width x height
    std::vector<std::uint8_t> blue;  // Cb, width / 2 x height / 2
    std::vector<std::uint8_t> red;   // Cr
};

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
    // Without close the file is left as far as it got.
    virtual ~Mp4Writer() = default;

    // The picture (of the format's size) for the next count frames.
    virtual void add_picture(const YuvPicture& picture, int count) = 0;
    // The next samples of the sound, from -1 to 1.
    virtual void add_sound(std::span<const float> samples) = 0;
    // Bytes written to the file so far.
    virtual std::uint64_t bytes() const = 0;
    // Ends both streams and closes the file; throws std::runtime_error with
    // the reason when it is not complete.
    virtual void close() = 0;
};

// Creates the file, loading the module at the first call; throws
// std::runtime_error with the reason, the module's own when it is missing.
std::unique_ptr<Mp4Writer> open_mp4_writer(const std::string& path,
                                           const Mp4Writer::Format& format);

// The module's one entry, found by its name; throws as open_mp4_writer.
using Mp4WriterOpener = Mp4Writer*(const char* path, const Mp4Writer::Format& format);
inline constexpr const char* mp4_writer_opener_name = "pellanorvixam_open_mp4_writer";

}  // namespace console
