// A build without FFmpeg (the browser's) makes no videos.
#include "headless_video.h"

#include <host/program_end.h>

namespace console {

std::unique_ptr<HeadlessVideo> start_headless_video(const std::string&, SoundTimeline&, Host&,
                                                    const std::unique_ptr<Pc>&) {
    throw FatalError{"this build makes no videos"};
}

}  // namespace console
