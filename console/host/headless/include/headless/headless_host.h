// The host of tests and screenshots: no window and no sound device. Its
// clock is virtual and moves only when the program waits; keys come from
// the key script.
#pragma once

#include <host/host.h>
#include <host/scripted_clock.h>

#include <string>

namespace console {

class HeadlessHost : public Host {
public:
    static constexpr double time_limit_s = ScriptedClock::time_limit_s;
    static constexpr double poll_step_s = ScriptedClock::poll_step_s;

    HeadlessHost(std::vector<ScriptItem> script, double start_time_of_day,
                 ScriptTyping::SnapFunction snap);

    void attach(Pc& pc) override { pc_ = &pc; }
    double now() const override { return clock_.now(); }
    double start_time_of_day() const override { return start_time_of_day_; }
    void sleep_until(double time) override;
    void poll_keys() override;
    void poll_missed() override;
    void idle_until(double) override { poll_missed(); }
    void wait_for_key() override;
    void screen_touched() override {}
    void show_fatal(std::string_view) override {}

private:
    Pc* pc_ = nullptr;
    ScriptedClock clock_;
    double start_time_of_day_;
};

}  // namespace console
