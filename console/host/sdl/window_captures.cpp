#include "window_captures.h"

#include <files/output_file.h>
#include <session/session.h>

#include <charconv>
#include <cmath>

namespace console {

namespace {

// An animated capture ends once its file has reached this size.
constexpr std::size_t gif_size_limit_bytes = 64u << 20;
// Its picture, whatever the mode: 320 x 200 with each column doubled and
// each row shown 2.4 times, sharp.
constexpr int gif_width_px = 640;
constexpr int gif_height_px = 480;

// What a recording started now needs to replay the run: its seed, random
// tape and adapter, and the time of day.
ScriptHeader recording_header(const Session& session, double time_of_day) {
    const Settings& settings = session.settings();
    ScriptHeader header;
    header.seed = settings.seed;
    header.drawn_seed = settings.drawn_seed;
    header.clock = std::fmod(time_of_day, 86400.0);
    header.adapter = std::string(adapter_name(settings.adapter));
    for (const float value : session.random_tape()) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value);
        header.random_tape.emplace_back(text, end.ptr);
    }
    return header;
}

}  // namespace

WindowCaptures::WindowCaptures(const Session& session, Message tell, Message notice)
    : session_(session),
      tell_(std::move(tell)),
      notice_(std::move(notice)),
      gif_picture_{gif_width_px, gif_height_px, {}} {}

void WindowCaptures::end_all(double now) {
    if (gif_) {
        stop_gif(now);
    }
    if (video_) {
        stop_video(now);
    }
    if (recorder_) {
        stop_recording();
    }
}

std::vector<std::string> WindowCaptures::running() const {
    std::vector<std::string> running;
    if (recorder_) {
        running.push_back("recording keys to " + recorder_->path());
    }
    if (gif_) {
        running.push_back("animated capture to " + gif_->path());
    }
    if (video_) {
        running.push_back("video to " + video_->path());
    }
    return running;
}

void WindowCaptures::toggle_recording(const std::string& path, double time_of_day, double now) {
    if (recorder_) {
        stop_recording();
        return;
    }
    recorder_.emplace(path, recording_header(session_, time_of_day), now);
    notice_("Recording keys to " + path);
}

// Writes the recording whole, or says why it could not.
void WindowCaptures::stop_recording() {
    const KeyRecorder recorder = std::move(*recorder_);
    recorder_.reset();
    try {
        write_text_file(recorder.path(), recorder.text());
        tell_("Keys saved: " + recorder.path());
    } catch (const std::exception& error) {
        tell_("cannot write " + recorder.path() + ": " + error.what());
    }
}

void WindowCaptures::record(double now, KeyPress key, const KeyboardBuffer& keyboard, bool lost) {
    if (recorder_) {
        recorder_->record(now, key, keyboard, lost);
    }
}

void WindowCaptures::notice_taken(double now, const KeyboardBuffer& keyboard) {
    if (recorder_) {
        recorder_->notice_taken(now, keyboard);
    }
}

// The GIF's picture: 4:3 in every mode, sharp, as the window shows it.
const Frame& WindowCaptures::gif_picture(const Frame& frame) {
    gif_scaler_.scale_into(frame, gif_picture_);
    return gif_picture_;
}

void WindowCaptures::toggle_gif(const std::string& path, const Frame& screen, double now) {
    if (gif_) {
        stop_gif(now);
        return;
    }
    try {
        gif_.emplace(path, gif_size_limit_bytes);
        gif_->add(gif_picture(screen), now);
        notice_("Capturing to " + path + " (Ctrl+F7 stops)");
    } catch (const std::exception& error) {
        gif_.reset();
        tell_(error.what());
    }
}

void WindowCaptures::stop_gif(double now) {
    std::string message;
    try {
        const GifCapture::End end = gif_->end();
        gif_->finish(now);
        message = "Capture saved: " + gif_->path();
        if (end == GifCapture::End::size_limit) {
            message += " (at its size limit)";
        }
    } catch (const std::exception& error) {
        message = error.what();
    }
    gif_.reset();
    tell_(message);
}

void WindowCaptures::toggle_video(const std::string& path, SoundTimeline& sound,
                                  const Frame& screen, double now) {
    if (video_) {
        stop_video(now);
        return;
    }
    try {
        video_.emplace(path, sound, now);
        video_->add(screen, now);
        tell_("Capturing video to " + path + " (Ctrl+Shift+F7 stops)");
    } catch (const std::exception& error) {
        video_.reset();
        tell_(error.what());
    }
}

void WindowCaptures::stop_video(double now) {
    std::string message;
    try {
        const VideoCapture::End end = video_->end();
        video_->finish(now);
        message = "Video saved: " + video_->path();
        if (end == VideoCapture::End::size_limit) {
            message += " (at its size limit)";
        }
    } catch (const std::exception& error) {
        message = error.what();
    }
    video_.reset();
    tell_(message);
}

void WindowCaptures::shown(const Frame& frame, double now) {
    if (gif_ && !gif_->add(gif_picture(frame), now)) {
        stop_gif(now);
    }
    if (video_ && !video_->add(frame, now)) {
        stop_video(now);
    }
}

void WindowCaptures::keep_up(double now) {
    if (video_ && !video_->keep_up(now)) {
        stop_video(now);
    }
}

}  // namespace console
