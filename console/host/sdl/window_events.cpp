// The window host's events: waiting for them (sleeping while the program
// waits), taking them, and passing the keys on to the program.
#include <host/program_end.h>
#include <host/stop_request.h>
#include <pc/pc.h>
#include "lost_display.h"
#include "window_host_class.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace console {

namespace {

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
// Other video drivers than X are waited on by SDL, so long at a time, to
// see a stop asked by a signal.
constexpr double other_driver_wait_s = 0.05;
// A video takes the speaker's sound at least this often while the program
// waits, before the sound timeline forgets it.
constexpr double video_sound_interval_s = 0.25;

}  // namespace

// The recording counts each key's wait from when the program took the
// key before it: noted at every call of the program's.
void WindowHost::note_taken_keys() {
    captures_.notice_taken(now(), pc_->keyboard);
}

void WindowHost::sleep_until(double time) {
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

void WindowHost::poll_keys() {
    note_taken_keys();
    if (now() - last_events_ >= event_interval_s) {
        pump_events();
    }
    typing_.look(now(), pc_->keyboard, false, snap_);
}

void WindowHost::poll_missed() {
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
void WindowHost::idle_until(double time) {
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

void WindowHost::wait_for_key() {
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
        if (const std::optional<double> repeat = pads_.next_repeat()) {
            wake_by(*repeat);
        }
        if (const std::optional<double> interval = pads_.look_interval()) {
            wake_by(now() + *interval);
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
void WindowHost::serve_events() {
    note_taken_keys();
    if (now() - last_events_ >= event_interval_s) {
        pump_events();
    }
}

void WindowHost::screen_touched() {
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

// The next event, waiting up to timeout_ms for it (-1: as long as it
// takes). On X it waits on the connection itself: SDL's own wait has a
// second connection send the window a message to end it, which the
// server refuses when the window is gone by then, and that refusal,
// read as SDL closes that connection at the end, ends the process with
// status 1. A stop asked by a signal wakes the wait through the stop's
// descriptor, a lost display through the connection; then there is no
// event.
bool WindowHost::next_event(SDL_Event& event, int timeout_ms) {
    const DisplayInput& input = view_.input();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    const auto left_ms = [&until] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   until - std::chrono::steady_clock::now())
            .count();
    };
    constexpr int other_driver_wait_ms = static_cast<int>(other_driver_wait_s * 1000);
    while (!stop_requested() && !display_lost()) {
        if (!input.can_wait()) {
            const int wait_ms =
                timeout_ms < 0
                    ? other_driver_wait_ms
                    : static_cast<int>(std::clamp<long long>(left_ms(), 0, other_driver_wait_ms));
            if (SDL_WaitEventTimeout(&event, wait_ms) != 0) {
                return true;
            }
            if (timeout_ms >= 0 && left_ms() <= 0) {
                return false;
            }
            continue;
        }
        SDL_PumpEvents();
        last_sdl_pump_ = now();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            return true;
        }
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const long long left = left_ms();
            if (left <= 0) {
                return false;
            }
            wait_ms = static_cast<int>(left);
        }
        input.wait_for(wait_ms, stop_descriptor());
    }
    return false;
}

// Takes every event that waits, then types the script's keys that are
// due; closing the window ends the program here.
void WindowHost::pump_events() {
    end_if_display_lost();
    end_if_stop_requested();
    if (view_.input().waiting() || now() - last_sdl_pump_ >= sdl_pump_interval_s) {
        SDL_PumpEvents();
        last_sdl_pump_ = now();
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
    }
    deliver(pads_.repeat_due(now()));
    last_events_ = now();
    typing_.type_due(last_events_, pc_->keyboard);
    audio_->keep_up(last_events_);
    captures_.keep_up(last_events_);
}

// Xlib noted the broken connection where it found it; the run ends here. A
// stop asked as the display goes (the end of a desktop session brings both)
// ends the run as the lost display: the server is asked for an answer first,
// as SDL would wait for it forever to close the window.
void WindowHost::end_if_display_lost() {
    if (stop_requested()) {
        check_display();
    }
    if (display_lost()) {
        throw FatalError{"lost the connection to the display"};
    }
}

}  // namespace console
