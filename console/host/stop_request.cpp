#include <host/stop_request.h>

#include <host/program_end.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace console {

namespace {

volatile std::sig_atomic_t stop_signal = 0;
// Written to by the signal, read by nobody: a wait on poll wakes on it.
int stop_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int number) {
    if (stop_signal != 0) {
        _exit(128 + number);
    }
    stop_signal = number;
    if (stop_pipe[1] >= 0) {
        const int saved_errno = errno;
        const char byte = 1;
        // A full pipe has woken its waits already.
        [[maybe_unused]] const ssize_t written = write(stop_pipe[1], &byte, 1);
        errno = saved_errno;
    }
}

}  // namespace

void catch_stop_signals() {
    if (stop_pipe[0] < 0 && pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        stop_pipe[0] = stop_pipe[1] = -1;
    }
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

int stop_descriptor() {
    return stop_pipe[0];
}

void end_if_stop_requested() {
    if (stop_requested()) {
        throw ProgramEnd{exit_status::ok};
    }
}

}  // namespace console
