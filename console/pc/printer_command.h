// A print command ("|lp"): the user's command run by /bin/sh in a process
// group of its own, fed through a pipe that never blocks this program.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace console {

class PrinterCommand {
public:
    // Starts the command; throws std::runtime_error when it cannot be run.
    explicit PrinterCommand(const std::string& command);
    // Ends a command that is still running.
    ~PrinterCommand();
    PrinterCommand(const PrinterCommand&) = delete;
    PrinterCommand& operator=(const PrinterCommand&) = delete;

    enum class Outcome { taken, refused, timed_out };
    // Writes the bytes and waits until the command has read them all:
    // refused when it ended or closed its input first.
    Outcome send(std::string_view bytes, std::chrono::milliseconds timeout);
    // Whether the command has not ended yet.
    bool running();
    // Closes its input and waits for its end: an empty text when it ended
    // well, else what went wrong. A command that does not end in time, or
    // after a failed send, is ended here.
    std::string finish(std::chrono::milliseconds timeout);
    // Ends the command at once (after a failure).
    void end();

private:
    bool reap(bool wait);

    pid_t pid_ = -1;
    int input_ = -1;  // write end of the command's standard input
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace console
