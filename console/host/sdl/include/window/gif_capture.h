// An animated GIF of the pictures of the screen (the window gives them at
// 4:3, 640 x 480), frame by frame as shown, each frame lasting until the next came (in hundredths
// of a second, the rounding carried on so that the whole keeps time). Frames less than 20 ms apart
// are merged, as players show shorter delays slowly; only the rows that changed are stored. It ends
// at a size limit or at a picture of another size.
#pragma once

#include <pc/video_adapter.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

struct GifFileType;

namespace console {

class GifCapture {
public:
    enum class End { running, size_limit, new_resolution };

    // Creates the file; throws std::runtime_error naming it when it cannot.
    GifCapture(std::string path, std::size_t size_limit);
    GifCapture(const GifCapture&) = delete;
    GifCapture& operator=(const GifCapture&) = delete;
    // Closes the file as finish would, at the last frame's time.
    ~GifCapture();

    // The screen shows frame from time (seconds) on. False once the capture
    // has ended (see end()); later frames are not taken.
    bool add(const Frame& frame, double time);
    // Writes the last frame as lasting until time and closes the file;
    // throws std::runtime_error when the file could not be written whole.
    void finish(double time);

    End end() const { return end_; }
    const std::string& path() const { return path_; }
    int frames() const { return frames_written_; }

private:
    void write_pending(double until);
    void close();
    static int write(GifFileType* gif, const std::uint8_t* data, int length);

    std::string path_;
    std::size_t size_limit_;
    std::FILE* file_ = nullptr;
    GifFileType* gif_ = nullptr;
    bool failed_ = false;
    std::size_t bytes_ = 0;
    End end_ = End::running;
    std::optional<Frame> pending_;  // shown since pending_time_, not yet written
    double pending_time_ = 0;
    Frame written_;          // the picture the file shows so far
    double carried_cs_ = 0;  // rounding left over from the delays
    int frames_written_ = 0;
};

}  // namespace console
