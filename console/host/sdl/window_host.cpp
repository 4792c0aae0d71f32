// The window host: the real clock, the screen presented when it changed,
// the keyboard and the speaker. Waiting is sleeping: a program waiting for a
// key blocks on the window's events and draws nothing.
#include <window/window_host.h>

#include <host/program_end.h>
#include <host/stop_request.h>
#include <output/png_writer.h>
#include <pc/pc.h>
#include <scaling/screen_geometry.h>
#include <session/session.h>
#include <window/key_events.h>
#include <window/message_frame.h>
#include "lost_display.h"
#include "run_clock.h"
#include "screen_view.h"
#include "speaker_audio.h"
#include "window_captures.h"
#include "window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

namespace console {

namespace {

constexpr double frame_s = 1.0 / 60;
// A poll that finds no key and no change on the screen sleeps this long.
constexpr double idle_poll_sleep_s = 0.001;
// Events are fetched at most this often by polls in a tight loop and by the
// sleeps of a program that polls between timer ticks: often enough that no
// key is felt late, seldom enough that polling costs next to nothing.
constexpr double event_interval_s = 0.008;
// Between those, SDL itself is asked only when the display has input, and
// at least this often for events already read into a queue that the look
// at the display does not see (the X library's own, below Xlib's).
constexpr double sdl_pump_interval_s = 0.05;
constexpr double fatal_message_s = 10;
constexpr double notice_s = 2.5;
// The colour adapter blinks its cursor every 8 frames; a little slower here,
// as each blink redraws the window.
constexpr double cursor_blink_s = 0.25;
constexpr int volume_step = 10;
// A video takes the speaker's sound at least this often while the program
// waits, before the sound timeline forgets it.
constexpr double video_sound_interval_s = 0.25;

double seconds_since_midnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// A new file in the capture folder (made when missing), named by the time.
std::string capture_name(const std::string& folder, std::string_view extension) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir(folder);
    if (!dir.empty()) {
        std::filesystem::create_directories(dir);
    }
    const std::string base = (dir / (std::string("pellanorvixam-") + stamp)).string();
    std::string name = base + std::string(extension);
    for (int n = 2; std::filesystem::exists(name); ++n) {
        name = base + '-' + std::to_string(n) + std::string(extension);
    }
    return name;
}

std::string window_title(const Session& session) {
    const ProgramInfo& info = session.info();
    return std::string(info.title.empty() ? info.name : info.title);
}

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
               ScriptTyping::SnapFunction snap, std::optional<double> start_time_of_day)
        : session_(session),
          start_time_of_day_(start_time_of_day.value_or(seconds_since_midnight())),
          view_(window_title(session), std::nullopt, session.settings().scale,
                session.settings().fullscreen, session.settings().scaler,
                session.settings().aspect),
          scaler_(session.settings().scaler),
          typing_(std::move(script)),
          snap_(std::move(snap)) {
        if (!session.settings().record.empty()) {
            toggle_recording(session.settings().record);
        }
    }

    ~WindowHost() override { captures_.end_all(now()); }

    // Each program of the run comes here with a PC of its own; the window,
    // its sound and what the user set in it stay.
    void attach(Pc& pc) override {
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

    // Time the program was paused does not count.
    double now() const override { return clock_.now(); }
    double start_time_of_day() const override { return start_time_of_day_; }

    void sleep_until(double time) override {
        note_taken_keys();
        while (true) {
            pump_events();
            const double current = now();
            if (changed() && current - last_present_ >= frame_s) {
                present();
            }
            if (current >= time) {
                return;
            }
            double wake = std::min(time, current + frame_s);
            if (changed()) {
                wake = std::min(wake, last_present_ + frame_s);
            }
            std::this_thread::sleep_until(clock_.wall_time_of(wake));
        }
    }

    void poll_keys() override {
        note_taken_keys();
        if (now() - last_events_ >= event_interval_s) {
            pump_events();
        }
        typing_.look(now(), pc_->keyboard, false, snap_);
    }

    void poll_missed() override {
        note_taken_keys();
        const std::uint64_t generation = pc_->video.generation();
        if (generation == generation_at_miss_) {
            sleep_until(now() + idle_poll_sleep_s);
        } else {
            generation_at_miss_ = generation;
            screen_touched();
        }
    }

    // Sleeps until the time, presenting what changed on the way; window
    // events are taken every event_interval_s. A program that polls the
    // keyboard between timer ticks so costs next to nothing.
    void idle_until(double time) override {
        note_taken_keys();
        if (now() - last_events_ >= event_interval_s) {
            pump_events();
        }
        if (!pc_->keyboard.empty()) {
            return;
        }
        if (changed() && now() - last_present_ >= frame_s) {
            present();
        }
        double wake = std::min(time, last_events_ + event_interval_s);
        if (changed()) {
            wake = std::min(wake, last_present_ + frame_s);
        }
        if (const std::optional<double> arrival = typing_.next_arrival()) {
            wake = std::min(wake, *arrival);
        }
        if (const std::optional<double> upkeep = audio_->next_keep_up()) {
            wake = std::min(wake, *upkeep);
        }
        std::this_thread::sleep_until(clock_.wall_time_of(wake));
    }

    void wait_for_key() override {
        note_taken_keys();
        while (true) {
            pump_events();
            typing_.look(now(), pc_->keyboard, true, snap_);
            if (!pc_->keyboard.empty()) {
                return;
            }
            if (changed()) {
                present();
            }
            std::optional<double> wake = typing_.next_arrival();
            auto wake_by = [&wake](double time) { wake = std::min(wake.value_or(time), time); };
            if (upkeep_) {
                if (const std::optional<double> due = upkeep_(now())) {
                    wake_by(*due);
                }
            }
            if (pc_->video.cursor_visible()) {
                wake_by((std::floor(now() / cursor_blink_s) + 1) * cursor_blink_s);
            }
            if (const std::optional<double> upkeep = audio_->next_keep_up()) {
                wake_by(*upkeep);
            }
            if (notice_until_) {
                wake_by(*notice_until_);
            }
            if (captures_.video_running()) {
                wake_by(now() + video_sound_interval_s);
            }
            int timeout_ms = -1;
            if (wake) {
                timeout_ms = std::max(0, static_cast<int>(std::ceil((*wake - now()) * 1000)));
            }
            SDL_Event event;
            if (next_event(event, timeout_ms)) {
                handle(event);
            }
        }
    }

    // A program that draws without waiting is shown once a change has
    // waited a frame; one that draws a burst and then polls or waits is
    // shown there, whole, not after its first stroke.
    void serve_events() override {
        note_taken_keys();
        if (now() - last_events_ >= event_interval_s) {
            pump_events();
        }
    }

    void screen_touched() override {
        note_taken_keys();
        const double current = now();
        if (!touched_at_) {
            touched_at_ = current;
        }
        if (current - *touched_at_ >= frame_s && current - last_present_ >= frame_s) {
            pump_events();
            if (changed()) {
                present();
            }
        }
    }

    void show_fatal(std::string_view message) override {
        if (display_lost() || view_.destroyed()) {
            return;
        }
        notice_until_.reset();
        view_.set_notice("");
        view_.show(message_frame(session_.info().name, message));
        const double until = now() + fatal_message_s;
        SDL_Event event;
        while (now() < until && !stop_requested() && !display_lost()) {
            const int timeout_ms = static_cast<int>(std::ceil((until - now()) * 1000));
            if (next_event(event, std::max(timeout_ms, 1))) {
                if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
                    return;
                }
                if (event.type == SDL_WINDOWEVENT) {
                    view_.redraw();
                }
            }
        }
    }

    void notice(std::string_view text) override {
        overlay_shown_ = false;
        view_.set_notice(std::string(text));
        notice_until_ = now() + notice_s;
    }

private:
    // The recording counts each key's wait from when the program took the
    // key before it: noted at every call of the program's.
    void note_taken_keys() { captures_.notice_taken(now(), pc_->keyboard); }

    bool cursor_lit() const {
        return pc_->video.cursor_visible() &&
               static_cast<long long>(std::floor(now() / cursor_blink_s)) % 2 == 0;
    }

    bool changed() const {
        return window_dirty_ || pc_->video.generation() != shown_generation_ ||
               cursor_lit() != shown_cursor_lit_ || (notice_until_ && now() >= *notice_until_);
    }

    void present() {
        if (notice_until_ && now() >= *notice_until_) {
            notice_until_.reset();
            view_.set_notice("");
        }
        const bool lit = cursor_lit();
        if (pc_->video.generation() != shown_generation_ || lit != shown_cursor_lit_ ||
            !shown_once_) {
            shown_generation_ = pc_->video.generation();
            shown_cursor_lit_ = lit;
            shown_once_ = true;
            // Two frames' storage goes back and forth with the drawer.
            pc_->video.render_into(spare_frame_);
            if (lit) {
                pc_->video.draw_cursor(spare_frame_);
            }
            captures_.shown(spare_frame_, now());
            spare_frame_ = view_.show(std::move(spare_frame_));
        } else {
            view_.redraw();
        }
        window_dirty_ = false;
        last_present_ = now();
        touched_at_.reset();
    }

    // The next event, waiting up to timeout_ms for it (-1: as long as it
    // takes). On X it waits on the connection itself: SDL's own wait has a
    // second connection send the window a message to end it, which the
    // server refuses when the window is gone by then, and that refusal,
    // read as SDL closes that connection at the end, ends the process with
    // status 1. The connection is looked at every sdl_pump_interval_s for
    // events already read into a queue the look does not see, and for a
    // stop asked by a signal or a lost display (then there is no event).
    bool next_event(SDL_Event& event, int timeout_ms) {
        const DisplayInput& input = view_.input();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        constexpr int pump_interval_ms = static_cast<int>(sdl_pump_interval_s * 1000);
        while (!stop_requested() && !display_lost()) {
            if (!input.can_wait()) {
                if (SDL_WaitEventTimeout(&event, pump_interval_ms) != 0) {
                    return true;
                }
                if (timeout_ms >= 0 && std::chrono::steady_clock::now() >= until) {
                    return false;
                }
                continue;
            }
            SDL_PumpEvents();
            last_sdl_pump_ = now();
            if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                return true;
            }
            int wait_ms = pump_interval_ms;
            if (timeout_ms >= 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      until - std::chrono::steady_clock::now())
                                      .count();
                if (left <= 0) {
                    return false;
                }
                wait_ms = static_cast<int>(std::min<long long>(left, wait_ms));
            }
            input.wait_for(wait_ms);
        }
        return false;
    }

    // Takes every event that waits, then types the script's keys that are
    // due; closing the window ends the program here.
    void pump_events() {
        end_if_stop_requested();
        end_if_display_lost();
        if (view_.input().waiting() || now() - last_sdl_pump_ >= sdl_pump_interval_s) {
            SDL_PumpEvents();
            last_sdl_pump_ = now();
        }
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handle(event);
        }
        last_events_ = now();
        typing_.type_due(last_events_, pc_->keyboard);
        audio_->keep_up(last_events_);
        captures_.keep_up(last_events_);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                throw ProgramEnd{exit_status::ok};
            case SDL_WINDOWEVENT:
                window_event(event.window.event);
                return;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                window_dirty_ = true;
                shown_once_ = false;
                return;
            case SDL_SYSWMEVENT:
                if (view_.input().destroys_window(event)) {
                    view_.window_destroyed();
                    throw FatalError{"the window was destroyed"};
                }
                return;
            default:
                break;
        }
        if (overlay_shown_ && event.type == SDL_KEYDOWN) {
            // The key that closes the list goes no further.
            deliver(keys_.flush());
            overlay_shown_ = false;
            view_.set_notice("");
            return;
        }
        const KeyEvents::Result result = keys_.take(event);
        deliver(result.key);
        if (result.window_key) {
            // A window key never ends the program: what fails is told.
            try {
                window_action(*result.window_key);
            } catch (const std::exception& error) {
                tell(error.what());
            }
        }
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            deliver(keys_.flush());
        }
    }

    void window_event(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_MOVED:
                view_.window_changed();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                view_.window_changed();
                window_dirty_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                window_dirty_ = true;
                break;
            default:
                break;
        }
    }

    void deliver(std::optional<KeyPress> key) {
        // The key script is typed before the real keyboard; a paused program
        // takes no keys.
        if (key && typing_.finished() && !clock_.paused()) {
            // Lost when the 15 keys are full, as on the PC.
            const bool lost = !pc_->keyboard.push(*key);
            captures_.record(now(), *key, pc_->keyboard, lost);
        }
    }

    void window_action(WindowKey key) {
        switch (key) {
            case WindowKey::help:
                notice_until_.reset();
                view_.set_notice("Window keys (any key closes this list)\n" +
                                 std::string(window_keys_help));
                overlay_shown_ = true;
                break;
            case WindowKey::fullscreen:
                view_.toggle_fullscreen();
                window_dirty_ = true;
                break;
            case WindowKey::screenshot:
                save_screenshot();
                break;
            case WindowKey::record:
                toggle_recording(capture_name(session_.settings().capture_dir, ".keys"));
                break;
            case WindowKey::capture:
                captures_.toggle_gif(capture_name(session_.settings().capture_dir, ".gif"),
                                     screen_as_shown(), now());
                break;
            case WindowKey::video:
                toggle_video(capture_name(session_.settings().capture_dir, ".mp4"));
                break;
            case WindowKey::mute:
                audio_->set_muted(!audio_->muted());
                notice(audio_->muted() ? "Sound off" : "Sound on");
                break;
            case WindowKey::pause:
                if (clock_.paused()) {
                    clock_.resume();
                } else {
                    stay_paused();
                }
                break;
            case WindowKey::scaler:
                scaler_ = next_scaler(scaler_);
                view_.set_scaler(scaler_, session_.settings().aspect);
                notice("Scaler: " + std::string(scaler_name(scaler_)));
                break;
            case WindowKey::volume_down:
            case WindowKey::volume_up:
                audio_->set_volume(audio_->volume() +
                                   (key == WindowKey::volume_up ? volume_step : -volume_step));
                notice("Volume " + std::to_string(audio_->volume()) + "%" +
                       (audio_->muted() ? " (sound off)" : ""));
                break;
        }
    }

    // The program's clock stands still until Ctrl+F9 again; the window
    // keeps answering (it is redrawn, moved, closed, its other keys work).
    void stay_paused() {
        clock_.pause();
        notice_until_.reset();
        overlay_shown_ = false;
        view_.set_notice("Paused (Ctrl+F9 resumes)");
        SDL_Event event;
        while (clock_.paused()) {
            end_if_stop_requested();
            end_if_display_lost();
            if (window_dirty_) {
                present();
            }
            if (next_event(event, -1)) {
                handle(event);
            }
        }
        notice_until_.reset();
        overlay_shown_ = false;
        view_.set_notice("");
        last_events_ = now();
    }

    // Xlib noted the broken connection where it found it; the run ends here.
    static void end_if_display_lost() {
        if (display_lost()) {
            throw FatalError{"lost the connection to the display"};
        }
    }

    // A line on standard error and the same in a notice.
    void tell(const std::string& message) {
        std::cerr << session_.info().name << ": " << message << '\n';
        notice(message);
    }

    void save_screenshot() {
        const Settings& settings = session_.settings();
        std::string name;
        try {
            name = capture_name(settings.capture_dir, ".png");
            const Frame frame = pc_->video.render();
            if (settings.screenshot_aspect) {
                write_png(name, frame_at_4_3(frame));
            } else {
                write_png(name, frame, density_at_4_3(frame.width, frame.height));
            }
            std::cerr << session_.info().name << ": screenshot " << name << '\n';
            notice("Screenshot saved: " + name);
        } catch (const std::exception& error) {
            // The writer gives the reason; the name comes first.
            tell(name.empty() ? error.what() : "cannot write " + name + ": " + error.what());
        }
    }

    // The screen with the cursor as the window shows it now.
    Frame screen_as_shown() const {
        Frame frame = pc_->video.render();
        if (cursor_lit()) {
            pc_->video.draw_cursor(frame);
        }
        return frame;
    }

    // Starts or stops a capture; the keys' header gives the time of day.
    void toggle_recording(const std::string& path) {
        captures_.toggle_recording(path, start_time_of_day_ + now(), now());
    }
    void toggle_video(const std::string& path) {
        captures_.toggle_video(path, pc_->sound, screen_as_shown(), now());
    }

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
    bool video_asked_ = false;  // --capture-video, started once
};

}  // namespace

std::unique_ptr<Host> make_window_host(const Session& session, std::vector<ScriptItem> script,
                                       ScriptTyping::SnapFunction snap,
                                       std::optional<double> start_time_of_day) {
    return std::make_unique<WindowHost>(session, std::move(script), std::move(snap),
                                        start_time_of_day);
}

}  // namespace console
