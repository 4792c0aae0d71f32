// A key script typed on a virtual clock that moves only when the program
// waits: the whole of a headless run, and the start of a scripted run in the
// browser. Nothing sleeps, so a run takes as long as its computing.
#pragma once

#include <host/host.h>
#include <host/key_script.h>

#include <vector>

namespace console {

class KeyboardBuffer;

class ScriptedClock {
public:
    // One hour of virtual time ends the run, at exactly this time.
    static constexpr double time_limit_s = 3600;
    // A look for a key that finds none costs this much virtual time.
    static constexpr double poll_step_s = 0.0001;

    ScriptedClock(std::vector<ScriptItem> script, ScriptTyping::SnapFunction snap);

    // Seconds since the run started.
    double now() const { return now_; }

    // The host's calls of the same names, on the program's keyboard; the
    // watch is told each move of the clock. The end of the script, {QUIT}
    // and the hour up throw ProgramEnd with the run's status.
    void sleep_until(double time, KeyboardBuffer& keyboard, const Host::TimeMoving& watch);
    void poll_keys(KeyboardBuffer& keyboard);
    void poll_missed(KeyboardBuffer& keyboard, const Host::TimeMoving& watch);
    void wait_for_key(KeyboardBuffer& keyboard, const Host::TimeMoving& watch);

private:
    void advance_to(double time, KeyboardBuffer& keyboard, const Host::TimeMoving& watch);

    ScriptTyping typing_;
    ScriptTyping::SnapFunction snap_;
    double now_ = 0;
};

}  // namespace console
