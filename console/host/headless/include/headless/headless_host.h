// The host of tests and screenshots: no window and no sound device. Its
// clock is virtual and moves only when the program waits; keys come from
// the key script.
#pragma once

#include <host/host.h>
#include <host/key_script.h>

#include <functional>
#include <string>

namespace console {

class HeadlessHost : public Host {
public:
    // One hour of virtual time ends the run, at exactly this time.
    static constexpr double time_limit_s = 3600;
    // A look for a key that finds none costs this much virtual time.
    static constexpr double poll_step_s = 0.0001;

    HeadlessHost(std::vector<ScriptItem> script, double start_time_of_day,
                 ScriptTyping::SnapFunction snap);

    void attach(Pc& pc) override { pc_ = &pc; }
    double now() const override { return now_; }
    double start_time_of_day() const override { return start_time_of_day_; }
    void sleep_until(double time) override;
    void poll_keys() override;
    void poll_missed() override;
    void idle_until(double) override { poll_missed(); }
    void wait_for_key() override;
    void screen_touched() override {}
    void show_fatal(std::string_view) override {}

private:
    void advance_to(double time);

    Pc* pc_ = nullptr;
    ScriptTyping typing_;
    double start_time_of_day_;
    ScriptTyping::SnapFunction snap_;
    double now_ = 0;
};

}  // namespace console
