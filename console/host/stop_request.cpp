#include <host/stop_request.h>

#include <host/program_end.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace console {

namespace {

volatile std::sig_atomic_t stop_signal = 0;

extern "C" void on_stop_signal(int number) {
    if (stop_signal != 0) {
        _exit(128 + number);
    }
    stop_signal = number;
}

}  // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    // Reads and writes go on; the waits of the hosts (poll) still wake.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(number, &action, nullptr);
    }
}

bool stop_requested() {
    return stop_signal != 0;
}

void end_if_stop_requested() {
    if (stop_requested()) {
        throw ProgramEnd{exit_status::ok};
    }
}

}  // namespace console
