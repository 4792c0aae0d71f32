// The one interface between the emulated PC and the machine it runs on. The
// window host shows the screen, takes the keyboard and plays the sound; the
// headless host runs on a virtual clock and types a key script.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace console {

class Pc;

class Host {
public:
    virtual ~Host() = default;

    virtual void attach(Pc& pc) = 0;
    // Seconds since the run started.
    virtual double now() const = 0;
    // Seconds since midnight when the run started.
    virtual double start_time_of_day() const = 0;
    // Waits until the run's clock reaches the time (pauses, tones).
    virtual void sleep_until(double time) = 0;
    // The program looks for a key without waiting: keys due by now go into
    // the keyboard buffer.
    virtual void poll_keys() = 0;
    // A look for a key found none.
    virtual void poll_missed() = 0;
    // A look for a key found nothing new, and nothing is due before the
    // time (the next timer tick): the host may sleep until then or until an
    // event comes. Headless it is a look that found none.
    virtual void idle_until(double time) = 0;
    // Returns once the keyboard buffer holds a key.
    virtual void wait_for_key() = 0;
    // A machine service is called: the window takes its events now and
    // then, so that a program that never looks for a key can be closed.
    virtual void serve_events() {}
    // The screen may have changed; shown within a frame.
    virtual void screen_touched() = 0;
    // A fatal error report: shown until a key or a few seconds pass.
    virtual void show_fatal(std::string_view message) = 0;
    // A short line for the user (where the printout went): the window shows
    // it over the picture for a few seconds, never in the emulated screen.
    virtual void notice(std::string_view /*text*/) {}

    // Work of the run that falls due while the program waits for a key (a
    // printer's idle job ends): a host that sleeps until a key calls it at
    // the time it last returned, with the time; none when nothing is due.
    using Upkeep = std::function<std::optional<double>(double now)>;
    void set_upkeep(Upkeep upkeep) { upkeep_ = std::move(upkeep); }

    // Told the time the clock is about to leave and the time it goes to, by
    // a host whose screen can change only between moves of its clock
    // (headless): a capture of the screen then sees every picture at its
    // time.
    using TimeMoving = std::function<void(double now, double next)>;
    void set_time_moving(TimeMoving watch) { time_moving_ = std::move(watch); }

protected:
    Upkeep upkeep_;
    TimeMoving time_moving_;
};

}  // namespace console
