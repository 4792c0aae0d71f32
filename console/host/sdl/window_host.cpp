// The window host's setting up, and each program of the run attached to it.
#include <window/window_host.h>

#include <pc/pc.h>
#include <session/session.h>
#include "window_host_class.h"
#include "window_icon.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace console {

namespace {

double seconds_since_midnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::string window_title(const Session& session) {
    const ProgramInfo& info = session.info();
    return std::string(info.title.empty() ? info.name : info.title);
}

}  // namespace

WindowHost::WindowHost(const Session& session, std::vector<ScriptItem> script,
                       ScriptTyping::SnapFunction snap, std::optional<double> start_time_of_day)
    : session_(session),
      start_time_of_day_(start_time_of_day.value_or(seconds_since_midnight())),
      view_(window_title(session), std::nullopt, session.settings().scale,
            session.settings().fullscreen, session.settings().scaler, session.settings().aspect),
      scaler_(session.settings().scaler),
      typing_(std::move(script)),
      snap_(std::move(snap)),
      keys_(session.settings().window_keys),
      pads_(session.settings().pad) {
    if (!session.settings().record.empty()) {
        toggle_recording(session.settings().record);
    }
}

WindowHost::~WindowHost() {
    captures_.end_all(now());
}

void WindowHost::attach(Pc& pc) {
    pc_ = &pc;
    if (!audio_) {
        audio_.emplace(pc.sound, clock_, std::string(session_.info().name),
                       session_.settings().mute, session_.settings().volume);
    }
    SDL_SetWindowTitle(view_.window(), window_title(session_).c_str());
    set_window_icon(view_.window(), session_.info().name);
    shown_once_ = false;
    generation_at_miss_ = 0;
    if (!video_asked_ && !session_.settings().capture_video.empty()) {
        video_asked_ = true;
        toggle_video(session_.settings().capture_video);
    }
    present();
}

std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap,
                                       std::optional<double> start_time_of_day) {
    return std::make_unique<WindowHost>(session, std::move(script), std::move(snap),
                                        start_time_of_day);
}

}  // namespace console
