/*
 * Runs a program's time from a script instead of a real clock: now_ stands still until a wait or a
 * missed poll moves it. Those moves go through advance_to, which raises now_ and then lets typing_
 * put the keys due into the keyboard buffer. The run ends by a thrown ProgramEnd, at time_limit_s
 * or when a wait for a key finds no arrival left.
 */
#include <host/scripted_clock.h>

#include <host/program_end.h>
#include <host/stop_request.h>
#include <pc/keyboard_buffer.h>

namespace console {

ScriptedClock::ScriptedClock(std::vector<ScriptItem> script, ScriptTyping::SnapFunction snap)
    : typing_(std::move(script)), snap_(std::move(snap)) {}

void ScriptedClock::advance_to(double time, KeyboardBuffer& keyboard,
                               const Host::TimeMoving& watch) {
    end_if_stop_requested();
    // Comes before now_ changes, so it gets the time the program ran at, not the one it waits for.
    typing_.notice_taken(now_, keyboard);
    if (watch && time > now_) {
        watch(now_, time);
    }
    // The run ends when the hour is up, whatever the program waits for.
    if (time >= time_limit_s) {
        now_ = time_limit_s;
        throw ProgramEnd{exit_status::time_limit};
    }
    // A time already past leaves now_ alone: the clock does not run backwards.
    if (time > now_) {
        now_ = time;
    }
    typing_.type_due(now_, keyboard);
}

void ScriptedClock::sleep_until(double time, KeyboardBuffer& keyboard,
                                const Host::TimeMoving& watch) {
    advance_to(time, keyboard, watch);
}

void ScriptedClock::poll_keys(KeyboardBuffer& keyboard) {
    end_if_stop_requested();
    typing_.look(now_, keyboard, false, snap_);
}

void ScriptedClock::poll_missed(KeyboardBuffer& keyboard, const Host::TimeMoving& watch) {
    advance_to(now_ + poll_step_s, keyboard, watch);
}

void ScriptedClock::wait_for_key(KeyboardBuffer& keyboard, const Host::TimeMoving& watch) {
    while (true) {
        end_if_stop_requested();
        typing_.look(now_, keyboard, true, snap_);
        if (!keyboard.empty()) {
            return;
        }
        if (const std::optional<double> arrival = typing_.next_arrival()) {
            advance_to(*arrival, keyboard, watch);
            continue;
        }
        // Nothing left to type: the run is over.
        throw ProgramEnd{exit_status::script_ended};
    }
}

}  // namespace console
