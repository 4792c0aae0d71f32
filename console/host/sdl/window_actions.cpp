// The window's events carried out: keys passed to the program, the window
// keys' actions (the key list, fullscreen, captures, sound, pause, scaler).
#include <host/program_end.h>
#include <host/stop_request.h>
#include <output/png_writer.h>
#include <pc/pc.h>
#include <scaling/screen_geometry.h>
#include <session/session.h>
#include <window/window_host.h>
#include "window_host_class.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <iostream>

namespace console {

namespace {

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

}  // namespace

void WindowHost::handle(const SDL_Event& event) {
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
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            pad_event(event);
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
    if (result.action) {
        act(*result.action);
    }
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        deliver(keys_.flush());
    }
}

void WindowHost::pad_event(const SDL_Event& event) {
    const GamePads::Result result = pads_.take(event, now());
    if (!result.notice.empty()) {
        notice(result.notice);
    }
    if (overlay_shown_ && event.type == SDL_CONTROLLERBUTTONDOWN) {
        // As a key, the button that closes the list goes no further.
        overlay_shown_ = false;
        view_.set_notice("");
        return;
    }
    deliver(result.key);
    if (result.action) {
        act(*result.action);
    }
}

// A window key never ends the program: what fails is told.
void WindowHost::act(WindowAction action) {
    try {
        window_action(action);
    } catch (const std::exception& error) {
        tell(error.what());
    }
}

void WindowHost::window_event(Uint8 what) {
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

void WindowHost::deliver(std::optional<KeyPress> key) {
    // The key script is typed before the real keyboard; a paused program
    // takes no keys.
    if (key && typing_.finished() && !clock_.paused()) {
        // Lost when the 15 keys are full, as on the PC.
        const bool lost = !pc_->keyboard.push(*key);
        captures_.record(now(), *key, pc_->keyboard, lost);
    }
}

void WindowHost::window_action(WindowAction action) {
    switch (action) {
        case WindowAction::help:
            notice_until_.reset();
            view_.set_notice(
                window_keys_overlay(session_.settings().window_keys.help(),
                                    {scaler_name(scaler_), sound_state(),
                                     session_.settings().capture_dir, captures_.running()}));
            overlay_shown_ = true;
            break;
        case WindowAction::fullscreen:
            view_.toggle_fullscreen();
            memory_.fullscreen = view_.place().fullscreen;
            window_dirty_ = true;
            break;
        case WindowAction::screenshot:
            save_screenshot();
            break;
        case WindowAction::record:
            toggle_recording(capture_name(session_.settings().capture_dir, ".keys"));
            break;
        case WindowAction::gif:
            captures_.toggle_gif(capture_name(session_.settings().capture_dir, ".gif"),
                                 screen_as_shown(), now());
            break;
        case WindowAction::video:
            toggle_video(capture_name(session_.settings().capture_dir, ".mp4"));
            break;
        case WindowAction::mute:
            audio_->set_muted(!audio_->muted());
            memory_.mute = audio_->muted();
            notice(mute_notice(sound_state()));
            break;
        case WindowAction::pause:
            if (clock_.paused()) {
                clock_.resume();
            } else {
                stay_paused();
            }
            break;
        case WindowAction::scaler:
            scaler_ = next_scaler(scaler_);
            view_.set_scaler(scaler_, session_.settings().aspect);
            memory_.scaler = scaler_;
            notice(scaler_notice(scaler_name(scaler_)));
            break;
        case WindowAction::volume_down:
        case WindowAction::volume_up:
            audio_->set_volume(volume_stepped(audio_->volume(), action == WindowAction::volume_up));
            memory_.volume = audio_->volume();
            notice(volume_notice(sound_state()));
            break;
    }
}

// The program's clock stands still until the pause key again; the window
// keeps answering (it is redrawn, moved, closed, its other keys work).
void WindowHost::stay_paused() {
    clock_.pause();
    show_title();
    notice_until_.reset();
    overlay_shown_ = false;
    const WindowBindings& bindings = session_.settings().window_keys;
    view_.set_notice(bindings.keys_of(WindowAction::pause).empty()
                         ? "Paused"
                         : "Paused (" + bindings.keys_text(WindowAction::pause) + " resumes)");
    SDL_Event event;
    while (clock_.paused()) {
        end_if_display_lost();
        end_if_stop_requested();
        if (window_dirty_) {
            present();
        }
        const std::optional<double> pad_interval = pads_.look_interval();
        if (next_event(event, pad_interval ? static_cast<int>(*pad_interval * 1000) : -1)) {
            handle(event);
        }
    }
    show_title();
    notice_until_.reset();
    overlay_shown_ = false;
    view_.set_notice("");
    last_events_ = now();
}

// A line on standard error and the same in a notice.
void WindowHost::tell(const std::string& message) {
    std::cerr << session_.info().name << ": " << message << '\n';
    notice(message);
}

void WindowHost::save_screenshot() {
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

// Starts or stops a capture; the keys' header gives the time of day.
void WindowHost::toggle_recording(const std::string& path) {
    captures_.toggle_recording(path, start_time_of_day_ + now(), now());
}

void WindowHost::toggle_video(const std::string& path) {
    captures_.toggle_video(path, pc_->sound, screen_as_shown(), now());
}

SoundState WindowHost::sound_state() const {
    return {!audio_->missing_device(), audio_->muted(), audio_->volume()};
}

}  // namespace console
