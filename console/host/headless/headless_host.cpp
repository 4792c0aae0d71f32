/*
 * Moves a virtual clock and lets the key script type into the attached PC's keyboard. Timed
 * waiting goes through advance_to, which types the keys due at the time reached, while poll_keys
 * consults the script without moving the clock. attach must come first, because these calls reach
 * the keyboard through pc_.
 */
#include <headless/headless_host.h>

#include <host/program_end.h>
#include <host/stop_request.h>
#include <pc/pc.h>

#include <algorithm>

namespace console {

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, double start_time_of_day,
                           ScriptTyping::SnapFunction snap)
    : typing_(std::move(script)), start_time_of_day_(start_time_of_day), snap_(std::move(snap)) {}

void HeadlessHost::advance_to(double time) {
    end_if_stop_requested();
    // The clock still shows the old time here, so a key taken since the last call is not stamped
    // with the later one.
    typing_.notice_taken(now_, pc_->keyboard);
    if (time_moving_ && time > now_) {
        time_moving_(now_, time);
    }
    // The run ends when the hour is up, whatever the program waits for.
    if (time >= time_limit_s) {
        now_ = time_limit_s;
        throw ProgramEnd{exit_status::time_limit};
    }
    if (time > now_) {
        now_ = time;
    }
    typing_.type_due(now_, pc_->keyboard);
}

void HeadlessHost::sleep_until(double time) {
    advance_to(time);
}

void HeadlessHost::poll_keys() {
    end_if_stop_requested();
    typing_.look(now_, pc_->keyboard, false, snap_);
}

void HeadlessHost::poll_missed() {
    advance_to(now_ + poll_step_s);
}

void HeadlessHost::wait_for_key() {
    while (true) {
        end_if_stop_requested();
        typing_.look(now_, pc_->keyboard, true, snap_);
        if (!pc_->keyboard.empty()) {
            return;
        }
        // No arrival with an empty buffer means no item is left.
        if (const std::optional<double> arrival = typing_.next_arrival()) {
            advance_to(*arrival);
            continue;
        }
        // Nothing left to type: the run is over.
        throw ProgramEnd{exit_status::script_ended};
    }
}

}  // namespace console
