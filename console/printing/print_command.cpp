/*
 * Runs the user's command for a print job and reports how it went. check() or the first write()
 * starts it, write() feeds its pipe, and end_job() lets the pipe drain, closes it and reaps the
 * process. pid_ below 0 means that no command is held, and status_ has meaning only once ended()
 * has reaped one. A failure in mid-job stays in failure_, which stops further writes until
 * end_job() clears it.
 */
#include "print_command.h"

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
#include <thread>

extern char** environ;

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

// A command that ends within this time of its start is taken for one that
// cannot print ("|true", a command not found).
constexpr std::chrono::milliseconds start_grace{50};

// Waits for something that has no event to wait on (a pipe read empty, a
// process ended): short sleeps at first, longer ones later.
class Backoff {
public:
    explicit Backoff(std::chrono::milliseconds timeout) : deadline_(Clock::now() + timeout) {}
    bool expired() const { return Clock::now() >= deadline_; }
    void sleep() {
        // Cut to the time left; past the deadline that is negative and sleep_for returns at once.
        // The steps double from 50 µs to 6.4 ms, then stay at 10 ms.
        std::this_thread::sleep_for(std::min<Clock::duration>(step_, deadline_ - Clock::now()));
        step_ = std::min<Clock::duration>(step_ * 2, std::chrono::milliseconds(10));
    }
    int remaining_ms() const {
        // Rounded up: 0.3 ms left must give poll 1 ms, as 0 would make it return at once and the
        // caller spin until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    }

private:
    Clock::time_point deadline_;
    Clock::duration step_ = std::chrono::microseconds(50);
};

std::string seconds(std::chrono::milliseconds time) {
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000, so "2 s".
    return std::to_string((time.count() + 999) / 1000) + " s";
}

}  // namespace

PrintCommand::PrintCommand(std::string command, std::chrono::milliseconds patience)
    : command_(std::move(command)), patience_(patience) {}

PrintCommand::~PrintCommand() {
    kill_command();
}

bool PrintCommand::start() {
    // A command that ends early must fail the write, not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_ends[2];
    // Close-on-exec keeps the write end out of the command, which would otherwise hold its own
    // input open and never see its end; the dup2 below gives it the read end without that flag.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        failure_ = "cannot run " + command_ + ": " + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
    // One set serves twice: still empty here, so that no signal starts blocked, then with SIGPIPE
    // added as the signals to set back to default, since an ignored signal stays ignored across
    // exec.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
    const int failed = posix_spawn(&pid_, "/bin/sh", &actions, &attributes,
                                   const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_ends[0]);
    if (failed != 0) {
        ::close(pipe_ends[1]);
        pid_ = -1;
        failure_ = "cannot run " + command_ + ": " + std::strerror(failed);
        return false;
    }
    input_ = pipe_ends[1];
    // Only this end is made non-blocking; asking pipe2 for it would change the command's input
    // too, and its reads of an empty pipe would fail.
    fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
    ended_ = false;
    written_ = 0;
    return true;
}

std::string PrintCommand::check() {
    if (!failure_.empty()) {
        return failure_;
    }
    if (pid_ < 0) {
        if (!start()) {
            // A failed start is reported but not kept, so the next check tries again; one that
            // fails in write() stays in failure_.
            const std::string reason = std::move(failure_);
            failure_.clear();
            return reason;
        }
        Backoff grace(start_grace);
        while (!ended() && !grace.expired()) {
            grace.sleep();
        }
    }
    if (!ended()) {
        return "";
    }
    if (written_ > 0) {
        failure_ = how_it_ended();  // in mid-job: failed until the job ends
        return failure_;
    }
    // Given nothing: the next check or character starts it again.
    const std::string reason = how_it_ended(" at once");
    close_input();
    pid_ = -1;
    return reason;
}

std::size_t PrintCommand::write(std::string_view bytes, std::chrono::milliseconds timeout) {
    if (!failure_.empty() || bytes.empty() || (pid_ < 0 && !start())) {
        return 0;
    }
    if (written_ > 0 && ended()) {
        failure_ = how_it_ended();  // what is in the pipe stays unread
        return 0;
    }
    std::size_t taken = 0;
    Backoff backoff(timeout);
    while (taken < bytes.size()) {
        const ssize_t written = ::write(input_, bytes.data() + taken, bytes.size() - taken);
        if (written > 0) {
            taken += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            // Tested only after a try, so a timeout of 0 still fills what room there is. Running
            // out of time is no failure, just a short count.
            if (backoff.expired()) {
                break;
            }
            pollfd room{input_, POLLOUT, 0};
            poll(&room, 1, backoff.remaining_ms());
        } else if (written < 0 && errno != EINTR) {
            // EPIPE: nothing reads any more.
            ended(false);
            failure_ = ended_ ? how_it_ended() : command_ + " stopped reading";
            break;
        }
    }
    written_ += taken;
    return taken;
}

JobEnd PrintCommand::end_job() {
    JobEnd end;
    if (pid_ < 0) {
        failure_.clear();
        return end;
    }
    // The command reads what is in the pipe at its own pace, as long as it
    // keeps reading.
    int left = unread();
    Backoff reading(patience_);
    while (left > 0 && !ended()) {
        if (reading.expired()) {
            end.problem = command_ + " read nothing for " + seconds(patience_);
            break;
        }
        reading.sleep();
        if (const int now_left = unread(); now_left < left) {
            // Progress restarts the patience: with 5 s, a command that takes some bytes every 4 s
            // is not cut off.
            reading = Backoff(patience_);
            left = now_left;
        }
    }
    // Counted before the pipe is closed, as unread() gives 0 without it.
    end.lost = static_cast<std::size_t>(unread());
    if (!end.problem.empty()) {
        kill_command();
    }
    close_input();
    Backoff ending(patience_);
    while (!ended() && end.problem.empty()) {
        if (ending.expired()) {
            end.problem = command_ + " did not end in " + seconds(patience_);
            kill_command();
        }
        ending.sleep();
    }
    const bool ended_well = WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    if (end.problem.empty() && (!ended_well || end.lost > 0 || !failure_.empty())) {
        end.problem = how_it_ended();
    }
    pid_ = -1;
    failure_.clear();
    return end;
}

void PrintCommand::switch_off() {
    kill_command();
}

bool PrintCommand::ended(bool wait) {
    if (ended_ || pid_ < 0) {
        return true;
    }
    pid_t result;
    do {
        result = waitpid(pid_, &status_, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG the result is 0 while the command runs. An error, such as no such child, counts
    // as ended, so that the loops waiting for the end do not go on for nothing.
    ended_ = result == pid_ || result < 0;
    return ended_;
}

std::string PrintCommand::how_it_ended(const std::string& when) const {
    if (WIFSIGNALED(status_)) {
        return command_ + " was ended" + when + " by signal " + std::to_string(WTERMSIG(status_));
    }
    const int code = WEXITSTATUS(status_);
    return command_ + " ended" + when + (code != 0 ? " with status " + std::to_string(code) : "");
}

int PrintCommand::unread() const {
    int count = 0;
    if (input_ < 0 || ioctl(input_, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

void PrintCommand::kill_command() {
    close_input();
    if (pid_ > 0 && !ended()) {
        // The negative number addresses the whole group, whose id is the shell's pid. ended() is
        // asked first because the number of a reaped process may be given to another.
        kill(-pid_, SIGKILL);
        ended(true);
    }
}

void PrintCommand::close_input() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

}  // namespace console
