// How a program ends: thrown from deep inside and caught by the runner,
// which writes the run's outputs and exits or starts the next program.
#pragma once

#include <string>

namespace console {

namespace exit_status {
inline constexpr int ok = 0;
inline constexpr int fatal_error = 2;
inline constexpr int script_ended = 3;
inline constexpr int time_limit = 4;
}  // namespace exit_status

struct ProgramEnd {
    explicit ProgramEnd(int end_status, std::string name = {}, std::string arguments = {})
        : status(end_status), start_name(std::move(name)), start_arguments(std::move(arguments)) {}

    int status;
    std::string start_name;  // a program to start in this one's place
    std::string start_arguments;
};

// A machine program's own exit with its code (DOS function 4Ch).
struct MachineExit {
    int code;
};

struct FatalError {
    std::string message;
};

}  // namespace console
