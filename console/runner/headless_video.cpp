#include "headless_video.h"

#include <host/host.h>
#include <host/program_end.h>
#include <pc/pc.h>
#include <video/video_capture.h>

#include <stdexcept>

namespace console {

namespace {

class ClockVideo : public HeadlessVideo {
public:
    ClockVideo(const std::string& path, SoundTimeline& sound, Host& host,
               const std::unique_ptr<Pc>& pc)
        : pc_(pc), capture_(path, sound, host.now()) {
        host.set_time_moving([this](double now, double next) { look(now, next); });
    }

    std::optional<std::string> finish(double now) override {
        look(now, now + 1);
        try {
            capture_.finish(now);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return std::nullopt;
    }

private:
    // The screen can have changed only since the clock last moved: a new
    // picture when a frame of the video falls before the next move, or the
    // one before goes on.
    void look(double now, double next) {
        const bool changed = pc_.get() != shown_pc_ || pc_->video.generation() != shown_generation_;
        if (changed && capture_.frame_due_before(next)) {
            shown_pc_ = pc_.get();
            shown_generation_ = pc_->video.generation();
            capture_.add(pc_->video.render(), now);
        } else {
            capture_.keep_up(now);
        }
    }

    const std::unique_ptr<Pc>& pc_;
    VideoCapture capture_;
    const Pc* shown_pc_ = nullptr;
    std::uint64_t shown_generation_ = 0;
};

}  // namespace

std::unique_ptr<HeadlessVideo> start_headless_video(const std::string& path, SoundTimeline& sound,
                                                    Host& host, const std::unique_ptr<Pc>& pc) {
    try {
        return std::make_unique<ClockVideo>(path, sound, host, pc);
    } catch (const std::runtime_error& error) {
        throw FatalError{error.what()};
    }
}

}  // namespace console
