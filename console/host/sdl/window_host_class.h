// The window host: the real clock, the screen presented when it changed,
// the keyboard and the speaker. Waiting is sleeping: a program waiting for a
// key blocks on the window's events and draws nothing.
//
// One class, its parts by concern: window_events.cpp waits for the
// window's events and takes them, window_actions.cpp carries them out (keys
// for the program, the window keys), window_present.cpp shows the screen and
// the notices, window_host.cpp sets up and attaches each program.
#pragma once

#include <host/host.h>
#include <host/key_script.h>
#include <scaling/presentation.h>
#include <session/settings.h>
#include <window/key_events.h>
#include "game_pads.h"
#include "run_clock.h"
#include "screen_view.h"
#include "speaker_audio.h"
#include "window_captures.h"
#include "window_place.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace console {

class Pc;
class Session;

// One frame of the window's drawing.
constexpr double frame_s = 1.0 / 60;
// The colour adapter blinks its cursor every 8 frames; a little slower here,
// as each blink redraws the window.
constexpr double cursor_blink_s = 0.25;

// SDL's library state, shut down after the window and the sound.
struct SdlLibrary {
    SdlLibrary() {
        // Ctrl+C in the terminal ends the process as it would without SDL.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

class WindowHost : public Host {
public:
    WindowHost(const Session& session, std::vector<ScriptItem> script,
               ScriptTyping::SnapFunction snap, std::optional<double> start_time_of_day);
    ~WindowHost() override;

    // Each program of the run comes here with a PC of its own; the window,
    // its sound and what the user set in it stay.
    void attach(Pc& pc) override;

    // Time the program was paused does not count.
    double now() const override { return clock_.now(); }
    double start_time_of_day() const override { return start_time_of_day_; }

    void sleep_until(double time) override;
    void poll_keys() override;
    void poll_missed() override;
    void idle_until(double time) override;
    void wait_for_key() override;
    void serve_events() override;
    void screen_touched() override;
    void show_fatal(std::string_view message) override;
    void notice(std::string_view text) override;

private:
    // window_events.cpp
    void note_taken_keys();
    bool next_event(SDL_Event& event, int timeout_ms);
    void pump_events();
    static void end_if_display_lost();

    // window_host.cpp
    void remember_window();
    void show_title();

    // window_present.cpp
    bool cursor_lit() const;
    bool changed() const;
    void present();
    Frame screen_as_shown() const;

    // window_actions.cpp
    void handle(const SDL_Event& event);
    void window_event(Uint8 what);
    void deliver(std::optional<KeyPress> key);
    void pad_event(const SDL_Event& event);
    void act(WindowAction action);
    void window_action(WindowAction action);
    void stay_paused();
    void tell(const std::string& message);
    void save_screenshot();
    void toggle_recording(const std::string& path);
    void toggle_video(const std::string& path);
    SoundState sound_state() const;

    const Session& session_;
    SdlLibrary library_;
    RunClock clock_;
    double start_time_of_day_;
    ScreenView view_;
    Frame spare_frame_;
    Scaler scaler_;
    std::optional<SpeakerAudio> audio_;
    ScriptTyping typing_;
    ScriptTyping::SnapFunction snap_;
    KeyEvents keys_;
    GamePads pads_;
    Pc* pc_ = nullptr;
    std::uint64_t shown_generation_ = 0;
    bool shown_once_ = false;
    bool shown_cursor_lit_ = false;
    bool window_dirty_ = true;
    double last_present_ = -1;
    std::optional<double> touched_at_;  // the first change not yet shown
    double last_events_ = -1;
    double last_sdl_pump_ = -1;
    std::uint64_t generation_at_miss_ = 0;
    std::optional<double> notice_until_;  // when the notice goes
    bool overlay_shown_ = false;          // the list of window keys, until a key
    WindowCaptures captures_{session_, [this](const std::string& message) { tell(message); },
                             [this](const std::string& message) { notice(message); }};
    bool video_asked_ = false;       // --capture-video, started once
    WindowMemory memory_;            // what the user chose, kept for the next session
    WindowMemory::Place opened_at_;  // the window's place when it opened
};

}  // namespace console
