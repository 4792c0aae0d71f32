// A video of the emulated screen and the speaker, from the moment it starts:
// the screen scaled sharp into 640 x 400 whatever its mode (320 x 200
// doubled), with pixels 5:6 as wide as high so that players show it at 4:3,
// at a constant 60 frames a second, each frame holding what the screen
// showed at its time, and the speaker's sound rendered on the same clock, so
// that the two stay in step. Encoding runs on a thread of its own.
#pragma once

#include <pc/sound_timeline.h>
#include <pc/square_synth.h>
#include <pc/video_adapter.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace console {

class Mp4Writer;

// The screen as the video shows it.
Frame video_picture(const Frame& screen);

class VideoCapture {
public:
    static constexpr int width_px = 640;
    static constexpr int height_px = 400;
    // Width to height of a pixel: 640 x 400 shown at 4:3.
    static constexpr int pixel_aspect_width = 5;
    static constexpr int pixel_aspect_height = 6;
    static constexpr int frames_per_second = 60;
    static constexpr int sample_rate_hz = 48000;
    static constexpr std::uint64_t size_limit_bytes = std::uint64_t{2} << 30;

    enum class End { running, size_limit, failed };

    // Starts at the run's time; throws std::runtime_error naming the file
    // when it cannot be made.
    VideoCapture(std::string path, SoundTimeline& sound, double now,
                 std::uint64_t size_limit = size_limit_bytes);
    // Ends as finish does, at the last time it was given.
    ~VideoCapture();
    VideoCapture(const VideoCapture&) = delete;
    VideoCapture& operator=(const VideoCapture&) = delete;

    // The screen shows the frame from the time on. False once the capture
    // has ended (end() says why).
    bool add(const Frame& frame, double time);
    // Takes the sound and the frames up to the time; called at least every
    // half second while nothing is drawn, as the timeline forgets old sound.
    bool keep_up(double time);
    // Whether a frame of the video shows the screen of a time before this
    // one that no frame has shown yet.
    bool frame_due_before(double time) const;
    // Ends the video at the time and closes the file; throws
    // std::runtime_error with the reason when it is not whole.
    void finish(double time);

    End end() const { return end_; }
    const std::string& path() const { return path_; }

private:
    struct Job {
        std::shared_ptr<const Frame> frame;  // shown for count frames
        int count = 0;
        std::vector<float> sound;
    };
    std::int64_t frames_due(double time) const;
    void advance(double time, bool all_sound);
    void post(Job job);
    void encode_jobs();

    std::string path_;
    SoundTimeline& sound_;
    SquareSynth synth_{sample_rate_hz};
    std::uint64_t size_limit_;
    double start_ = 0;
    double last_time_ = 0;
    std::int64_t start_sample_ = 0;
    std::int64_t frames_done_ = 0;
    std::int64_t samples_done_ = 0;
    std::shared_ptr<const Frame> shown_;
    std::atomic<End> end_{End::running};
    bool finished_ = false;

    std::unique_ptr<Mp4Writer> writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    std::string failure_;
    std::thread encoder_;
};

}  // namespace console
