// The window host's setting up, and each program of the run attached to it.
#include <window/window_host.h>

#include <pc/pc.h>
#include <session/session.h>
#include <session/window_memory.h>
#include "lost_display.h"
#include "window_host_class.h"
#include "window_icon.h"

#include <chrono>
#include <ctime>
#include <iostream>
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

std::string program_title(const Session& session) {
    const ProgramInfo& info = session.info();
    return std::string(info.title.empty() ? info.name : info.title);
}

// Where the window was left, unless a size is asked for.
std::optional<WindowPlace> opening_place(const Settings& settings) {
    if (const std::optional<WindowMemory::Place>& place = settings.window_place) {
        return WindowPlace{*place, settings.fullscreen};
    }
    return std::nullopt;
}

}  // namespace

WindowHost::WindowHost(const Session& session, std::vector<ScriptItem> script,
                       ScriptTyping::SnapFunction snap, std::optional<double> start_time_of_day)
    : session_(session),
      start_time_of_day_(start_time_of_day.value_or(seconds_since_midnight())),
      view_(program_title(session), opening_place(session.settings()), session.settings().scale,
            session.settings().fullscreen, session.settings().scaler, session.settings().aspect),
      scaler_(session.settings().scaler),
      typing_(std::move(script)),
      snap_(std::move(snap)),
      keys_(session.settings().window_keys),
      pads_(session.settings().pad),
      memory_(session.settings().remembered),
      opened_at_(view_.place()) {
    if (!session.settings().record.empty()) {
        toggle_recording(session.settings().record);
    }
}

WindowHost::~WindowHost() {
    captures_.end_all(now());
    remember_window();
}

// What the user changed in the window is kept for the next session; a file
// that cannot be written is a warning. After --reset-window the file is
// written anew with this session's changes alone.
void WindowHost::remember_window() {
    if (!view_.destroyed() && !display_lost()) {
        const WindowMemory::Place place = view_.place();
        if (place != opened_at_) {
            memory_.place = place;
        }
    }
    const Settings& settings = session_.settings();
    if (memory_ == settings.remembered && !settings.reset_window) {
        return;
    }
    try {
        write_window_memory(memory_);
    } catch (const std::exception& error) {
        std::cerr << session_.info().name << ": cannot keep the window's state in "
                  << window_memory_path() << ": " << error.what() << '\n';
    }
}

void WindowHost::attach(Pc& pc) {
    pc_ = &pc;
    if (!audio_) {
        audio_.emplace(pc.sound, clock_, std::string(session_.info().name),
                       session_.settings().mute, session_.settings().volume);
    }
    show_title();
    set_window_icon(view_.window(), session_.info().name);
    shown_once_ = false;
    generation_at_miss_ = 0;
    if (!video_asked_ && !session_.settings().capture_video.empty()) {
        video_asked_ = true;
        toggle_video(session_.settings().capture_video);
    }
    present();
}

void WindowHost::show_title() {
    SDL_SetWindowTitle(view_.window(),
                       window_title(program_title(session_), clock_.paused()).c_str());
}

std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap,
                                       std::optional<double> start_time_of_day) {
    return std::make_unique<WindowHost>(session, std::move(script), std::move(snap),
                                        start_time_of_day);
}

}  // namespace console
