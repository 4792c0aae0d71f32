// A print command ("|lp"): the user's command run by /bin/sh in a process
// group of its own, fed through a pipe that never blocks this program. A
// character is taken once it is in the pipe. One command prints one job:
// the next job starts the command again.
#pragma once

#include <printing/print_output.h>

#include <sys/types.h>

#include <chrono>
#include <string>

namespace console {

class PrintCommand : public PrintOutput {
public:
    // patience: how long the command may go without reading at the job's
    // end, and take to end after its input is closed.
    explicit PrintCommand(std::string command,
                          std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~PrintCommand() override;
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;

    // Starts the command if it is not running, and gives one that ends at
    // once a moment to do so: that one is not ready.
    std::string check() override;
    std::size_t write(std::string_view bytes, std::chrono::milliseconds timeout) override;
    const std::string& failure() const override { return failure_; }
    // Lets the command read what is in the pipe, closes its input and waits
    // for its end; one that stops reading or does not end is ended.
    JobEnd end_job() override;
    // A command that was given nothing is ended without input, so that it
    // makes no empty job.
    void switch_off() override;

private:
    bool start();
    // Whether the command has ended; reaps it.
    bool ended(bool wait = false);
    std::string how_it_ended(const std::string& when = "") const;
    // Bytes in the pipe that the command has not read.
    int unread() const;
    void kill_command();
    void close_input();

    std::string command_;
    std::chrono::milliseconds patience_;
    pid_t pid_ = -1;
    int input_ = -1;  // write end of the command's standard input
    bool ended_ = false;
    int status_ = 0;
    std::size_t written_ = 0;  // bytes given to this command
    std::string failure_;
};

}  // namespace console
