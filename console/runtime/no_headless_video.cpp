// A build without FFmpeg (the browser's) makes no videos.
#include "headless_video.h"

#include "../host/program_end.h"
#include "../video/video_capture.h"

namespace console {

HeadlessVideo::HeadlessVideo(const std::string&, SoundTimeline&, Host&,
                             const std::unique_ptr<Pc>& pc)
    : pc_(pc) {
    throw FatalError{"this build makes no videos"};
}

HeadlessVideo::~HeadlessVideo() = default;

std::optional<std::string> HeadlessVideo::finish(double) {
    return std::nullopt;
}

}  // namespace console
