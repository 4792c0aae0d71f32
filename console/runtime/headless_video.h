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
class VideoCapture;

class HeadlessVideo {
public:
    // Starts on the host's clock, of the PC that pc holds (a new one for
    // each program); throws FatalError when the file cannot be made.
    HeadlessVideo(const std::string& path, SoundTimeline& sound, Host& host,
                  const std::unique_ptr<Pc>& pc);
    ~HeadlessVideo();
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;

    // Ends the video with the screen as the run left it; a message when the
    // file could not be written whole.
    std::optional<std::string> finish(double now);

private:
    void look(double now, double next);

    const std::unique_ptr<Pc>& pc_;
    std::unique_ptr<VideoCapture> capture_;
    const Pc* shown_pc_ = nullptr;
    std::uint64_t shown_generation_ = 0;
};

}  // namespace console
