// The run's clock in the window: the steady clock since the run started,
// less the time the person kept the program paused. Read by the sound
// device's thread too.
#pragma once

#include <atomic>
#include <chrono>

namespace console {

class RunClock {
public:
    using Clock = std::chrono::steady_clock;

    RunClock() : start_(Clock::now()) {}

    // Seconds of the run; while paused, the moment the pause began.
    double now() const {
        const std::int64_t paused_at = paused_at_ns_.load();
        const std::int64_t wall = paused_at >= 0 ? paused_at : wall_ns();
        return static_cast<double>(wall - paused_total_ns_.load()) * 1e-9;
    }
    // The steady clock's time at which the run's clock reads the time
    // (when not paused).
    Clock::time_point wall_time_of(double time) const {
        return start_ + std::chrono::nanoseconds(paused_total_ns_.load()) +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(time));
    }

    bool paused() const { return paused_at_ns_.load() >= 0; }
    void pause() {
        if (!paused()) {
            paused_at_ns_ = wall_ns();
        }
    }
    void resume() {
        const std::int64_t paused_at = paused_at_ns_.load();
        if (paused_at >= 0) {
            paused_total_ns_ += wall_ns() - paused_at;
            paused_at_ns_ = -1;
        }
    }

private:
    std::int64_t wall_ns() const {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
    }

    Clock::time_point start_;
    std::atomic<std::int64_t> paused_total_ns_{0};
    std::atomic<std::int64_t> paused_at_ns_{-1};  // of the wall clock, -1 when running
};

}  // namespace console
