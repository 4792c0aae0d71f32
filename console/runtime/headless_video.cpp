#include "headless_video.h"

#include "../host/host.h"
#include "../host/program_end.h"
#include "../pc/pc.h"
#include "../video/video_capture.h"

#include <stdexcept>

namespace console {

HeadlessVideo::HeadlessVideo(const std::string& path, SoundTimeline& sound, Host& host,
                             const std::unique_ptr<Pc>& pc)
    : pc_(pc) {
    try {
        capture_ = std::make_unique<VideoCapture>(path, sound, host.now());
    } catch (const std::runtime_error& error) {
        throw FatalError{error.what()};
    }
    host.set_time_moving([this](double now, double next) { look(now, next); });
}

HeadlessVideo::~HeadlessVideo() = default;

// The screen can have changed only since the clock last moved: a new
// picture when a frame of the video falls before the next move, or the one
// before goes on.
void HeadlessVideo::look(double now, double next) {
    const bool changed = pc_.get() != shown_pc_ || pc_->video.generation() != shown_generation_;
    if (changed && capture_->frame_due_before(next)) {
        shown_pc_ = pc_.get();
        shown_generation_ = pc_->video.generation();
        capture_->add(pc_->video.render(), now);
    } else {
        capture_->keep_up(now);
    }
}

std::optional<std::string> HeadlessVideo::finish(double now) {
    look(now, now + 1);
    try {
        capture_->finish(now);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace console
