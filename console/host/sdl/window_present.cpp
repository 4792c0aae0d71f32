// The window host's drawing: the screen presented when it changed, the
// notices over it and the report of a fatal error.
#include <host/stop_request.h>
#include <pc/pc.h>
#include <session/session.h>
#include <window/message_frame.h>
#include "lost_display.h"
#include "window_host_class.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {

constexpr double fatal_message_s = 10;

}  // namespace

// The clock is cut into intervals of cursor_blink_s and the cursor is lit in the even ones, so the
// blink needs no timer or stored phase.
bool WindowHost::cursor_lit() const {
    return pc_->video.cursor_visible() &&
           static_cast<long long>(std::floor(now() / cursor_blink_s)) % 2 == 0;
}

// An expired notice counts as a change, since it is present() that takes it down.
bool WindowHost::changed() const {
    return window_dirty_ || pc_->video.generation() != shown_generation_ ||
           cursor_lit() != shown_cursor_lit_ || (notice_until_ && now() >= *notice_until_);
}

void WindowHost::present() {
    if (notice_until_ && now() >= *notice_until_) {
        notice_until_.reset();
        view_.set_notice("");
    }
    const bool lit = cursor_lit();
    // shown_once_ forces the first drawing even if the generation and the cursor happen to equal
    // their initial values.
    if (pc_->video.generation() != shown_generation_ || lit != shown_cursor_lit_ || !shown_once_) {
        shown_generation_ = pc_->video.generation();
        shown_cursor_lit_ = lit;
        shown_once_ = true;
        // Two frames' storage goes back and forth with the drawer.
        pc_->video.render_into(spare_frame_);
        if (lit) {
            pc_->video.draw_cursor(spare_frame_);
        }
        // The captures get the frame before it is moved into the view, which leaves spare_frame_
        // without its picture until show() hands storage back.
        captures_.shown(spare_frame_, now());
        spare_frame_ = view_.show(std::move(spare_frame_));
    } else {
        view_.redraw();
    }
    window_dirty_ = false;
    last_present_ = now();
    touched_at_.reset();
}

// The screen with the cursor as the window shows it now.
Frame WindowHost::screen_as_shown() const {
    Frame frame = pc_->video.render();
    if (cursor_lit()) {
        pc_->video.draw_cursor(frame);
    }
    return frame;
}

void WindowHost::show_fatal(std::string_view message) {
    if (display_lost() || view_.destroyed()) {
        return;
    }
    // The loop below never calls present(), so an earlier notice would not expire and is cleared
    // here.
    notice_until_.reset();
    view_.set_notice("");
    view_.show(message_frame(session_.info().name, message));
    const double until = now() + fatal_message_s;
    SDL_Event event;
    while (now() < until && !stop_requested() && !display_lost()) {
        // Rounded up and held to at least 1 ms: with 0.4 ms left, truncation would give 0, and the
        // clock may have passed the end since the loop's test.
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

// A new notice replaces the one before and starts its time afresh.
void WindowHost::notice(std::string_view text) {
    overlay_shown_ = false;
    view_.set_notice(std::string(text));
    notice_until_ = now() + notice_s;
}

}  // namespace console
