// The video capture of a headless run (--capture-video): the screen each
// time the virtual clock moves on, and the speaker, from the start to the
// end of the run.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace console {

class Host;
class Pc;
class SoundTimeline;

class HeadlessVideo {
public:
    virtual ~HeadlessVideo() = default;
    // Ends the video with the screen as the run left it; a message when the
    // file could not be written whole.
    virtual std::optional<std::string> finish(double now) = 0;
};

// Starts on the host's clock, of the PC that pc holds (a new one for each
// program); throws FatalError when the file cannot be made, or the build
// makes no videos.
std::unique_ptr<HeadlessVideo> start_headless_video(const std::string& path, SoundTimeline& sound,
                                                    Host& host, const std::unique_ptr<Pc>& pc);

}  // namespace console
