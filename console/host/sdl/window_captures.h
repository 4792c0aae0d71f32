// What the window makes of the run besides showing it, each started and
// stopped by its window key or a setting: the key recording, the animated
// GIF and the video. Every start and end is told: a notice, and the ends
// and failures on standard error too.
#pragma once

#include <host/key_recorder.h>
#include <pc/keyboard_buffer.h>
#include <pc/sound_timeline.h>
#include <pc/video_adapter.h>
#include <scaling/frame_scaler.h>
#include <video/video_capture.h>
#include <window/gif_capture.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace console {

class Session;

class WindowCaptures {
public:
    // tell: a notice and a line on standard error; notice: a notice only.
    using Message = std::function<void(const std::string& message)>;
    WindowCaptures(const Session& session, Message tell, Message notice);

    // Each starts or stops; a start takes the screen as it is now.
    void toggle_recording(const std::string& path, double time_of_day, double now);
    void toggle_gif(const std::string& path, const Frame& screen, double now);
    void toggle_video(const std::string& path, SoundTimeline& sound, const Frame& screen,
                      double now);
    bool video_running() const { return video_.has_value(); }
    // Each capture running, as the list of window keys names it.
    std::vector<std::string> running() const;
    // Ends every capture that runs.
    void end_all(double now);

    // A key given to the program, and the moments the program takes them.
    void record(double now, KeyPress key, const KeyboardBuffer& keyboard, bool lost);
    void notice_taken(double now, const KeyboardBuffer& keyboard);
    // The screen shows the frame from the time on.
    void shown(const Frame& frame, double now);
    // The video takes the speaker's sound up to the time.
    void keep_up(double now);

private:
    void stop_recording();
    void stop_gif(double now);
    void stop_video(double now);
    const Frame& gif_picture(const Frame& frame);

    const Session& session_;
    Message tell_;
    Message notice_;
    std::optional<KeyRecorder> recorder_;
    std::optional<GifCapture> gif_;
    FrameScaler gif_scaler_;
    Frame gif_picture_;
    std::optional<VideoCapture> video_;
};

}  // namespace console
