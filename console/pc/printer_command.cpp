/*
 * Runs a shell command and feeds it bytes through a pipe, with a deadline for sending and for
 * finishing. The constructor spawns the shell and keeps its process id and the write end; send
 * writes and then watches the pipe drain, and finish closes the pipe so that the command sees the
 * end of its input. Exit statuses are collected in reap alone, and ended_ remembers that, so the
 * process id is not used after it is given back.
 */
#include "printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for something that has no event to wait on (a pipe read empty, a
// process ended): short sleeps at first, longer ones later.
class Backoff {
public:
    explicit Backoff(std::chrono::milliseconds timeout) : deadline_(Clock::now() + timeout) {}
    bool expired() const { return Clock::now() >= deadline_; }
    void sleep() {
        // The sleep is cut to what is left before the deadline. Steps double from 50 microseconds
        // up to 10 ms, so a quick reader is noticed soon and a slow one costs little.
        std::this_thread::sleep_for(std::min<Clock::duration>(step_, deadline_ - Clock::now()));
        step_ = std::min<Clock::duration>(step_ * 2, std::chrono::milliseconds(10));
    }
    int remaining_ms() const {
        // Rounded up: 0.4 ms left gives 1, where 0 would make poll return at once and the loop in
        // send spin.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    }

private:
    Clock::time_point deadline_;
    Clock::duration step_ = std::chrono::microseconds(50);
};

[[noreturn]] void cannot_run(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

PrinterCommand::PrinterCommand(const std::string& command) {
    // A command that ends early must fail the write, not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        cannot_run("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close on exec, but the copy made on standard input does not. If the command
    // inherited the write end, it would never see the end of its input.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    // Its own process group, so that ending it ends what it started; the
    // signals as a shell would give them (SIGPIPE not ignored).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    // The mask is set while the set is still empty; SIGPIPE joins it afterwards, for the default
    // actions only. The other way round the command would start with SIGPIPE blocked.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    const int failed = posix_spawn(&pid_, "/bin/sh", &actions, &attributes,
                                   const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_ends[0]);
    if (failed != 0) {
        ::close(pipe_ends[1]);
        // posix_spawn returns its error instead of setting errno, and the closes above may change
        // errno, so it is stored just before cannot_run reads it.
        errno = failed;
        cannot_run("/bin/sh");
    }
    input_ = pipe_ends[1];
    fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
}

PrinterCommand::~PrinterCommand() {
    end();
}

PrinterCommand::Outcome PrinterCommand::send(std::string_view bytes,
                                             std::chrono::milliseconds timeout) {
    if (input_ < 0) {
        return Outcome::refused;
    }
    Backoff backoff(timeout);
    while (!bytes.empty()) {
        // This may take only part of the bytes; the rest goes round again. After timed_out or
        // refused some of them may have reached the command already, so sending the same bytes
        // again could print them twice.
        const ssize_t written = ::write(input_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd room{input_, POLLOUT, 0};
            if (backoff.expired()) {
                return Outcome::timed_out;
            }
            poll(&room, 1, backoff.remaining_ms());
        } else if (written < 0 && errno != EINTR) {
            return Outcome::refused;  // EPIPE: nothing reads any more
        }
    }
    // Taken means read by the command, not left in the pipe.
    while (true) {
        int unread = 0;
        // Tested before the command's end, so one that read everything and then exited still
        // counts as taken.
        if (ioctl(input_, FIONREAD, &unread) != 0 || unread == 0) {
            return Outcome::taken;
        }
        pollfd reader{input_, POLLOUT, 0};
        if (poll(&reader, 1, 0) == 1 && (reader.revents & POLLERR) != 0) {
            return Outcome::refused;  // its input closed with bytes unread
        }
        if (reap(false)) {
            return Outcome::refused;
        }
        if (backoff.expired()) {
            return Outcome::timed_out;
        }
        backoff.sleep();
    }
}

bool PrinterCommand::running() {
    return !reap(false);
}

std::string PrinterCommand::finish(std::chrono::milliseconds timeout) {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    Backoff backoff(timeout);
    while (!reap(false)) {
        if (backoff.expired()) {
            end();
            return "did not end in " + std::to_string((timeout.count() + 999) / 1000) + " s";
        }
        backoff.sleep();
    }
    if (WIFEXITED(status_)) {
        const int code = WEXITSTATUS(status_);
        return code == 0 ? "" : "ended with status " + std::to_string(code);
    }
    return "was ended by signal " + std::to_string(WTERMSIG(status_));
}

void PrinterCommand::end() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    if (pid_ > 0 && !reap(false)) {
        // The minus sign addresses the whole process group. The check above keeps the signal from
        // a process id that was already collected and may belong to something else by now.
        kill(-pid_, SIGKILL);
        reap(true);
    }
}

bool PrinterCommand::reap(bool wait) {
    if (ended_ || pid_ <= 0) {
        return true;
    }
    pid_t result;
    do {
        result = waitpid(pid_, &status_, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG a result of 0 means still running. An error counts as ended too, or finish
    // would wait out its whole timeout for a process that cannot be waited for.
    ended_ = result == pid_ || result < 0;
    return ended_;
}

}  // namespace console
