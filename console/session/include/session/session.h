// What the programs of one run share, from the first program to the last:
// the settings, the trace, the random tape and the lookup of data files;
// and the program now running, with its own arguments.
#pragma once

#include <session/data_files.h>
#include <session/program_info.h>
#include <session/settings.h>
#include <session/trace.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class Session {
public:
    Session(const ProgramInfo& info, Settings settings);

    // The program now running, and its arguments (the settings' own for the
    // first).
    const ProgramInfo& info() const { return info_; }
    const std::vector<std::string>& arguments() const { return arguments_; }
    // Another program runs from now on, in the last one's place.
    void begin_program(const ProgramInfo& info, std::vector<std::string> arguments);
    // The name of the program that ran before this one in the session;
    // empty for the first.
    const std::string& previous_program() const { return previous_; }
    const Settings& settings() const { return settings_; }
    // Whether a program of that name is built into the executable, so that
    // it can start in another's place without being found on disk.
    void set_built_in(std::function<bool(std::string_view name)> is_built_in) {
        is_built_in_ = std::move(is_built_in);
    }
    bool is_built_in(std::string_view name) const { return is_built_in_ && is_built_in_(name); }
    // Reads the random tape: the values a recording holds, else the file
    // named by the settings; throws std::invalid_argument for a bad value,
    // std::runtime_error for a file that cannot be read.
    void load_random_tape(const std::vector<std::string>& recorded = {});
    const std::vector<float>& random_tape() const { return tape_; }
    // The generator's state for the next RANDOMIZE of an unseeded run with a
    // drawn seed: each of the run's RANDOMIZEs, in order, takes its own.
    std::uint32_t next_drawn_state();
    Trace& trace() { return trace_; }

    // The next value of the random tape, if any is left.
    std::optional<float> next_tape_value();
    // Finds a file by name without regard to case: the current directory,
    // the data directories, then the project's data directory.
    std::optional<std::filesystem::path> find_file(std::string_view name) const;
    // The same, and whether the file is in the project's data directory.
    std::optional<DataFileLocation> locate_file(std::string_view name) const;

private:
    ProgramInfo info_;
    Settings settings_;
    std::vector<std::string> arguments_;
    std::string previous_;
    std::function<bool(std::string_view)> is_built_in_;
    Trace trace_;
    std::vector<float> tape_;
    std::size_t tape_position_ = 0;
    std::uint32_t randomizes_ = 0;
    std::vector<std::filesystem::path> search_dirs_;
};

// Reads a random tape: numbers in [0, 1) separated by white space. Throws
// std::invalid_argument naming a bad value and its position.
std::vector<float> parse_random_tape(std::string_view text);

// The project's data directory: next to an installed executable
// (../share/pellanorvixam), or the build tree's for a program of the build
// tree.
std::filesystem::path project_data_dir();

// Whether two names are the same without regard to case (ASCII).
bool same_ignoring_case(std::string_view a, std::string_view b);

// Looks a relative path up under a directory, each part without regard to
// case.
std::optional<std::filesystem::path> find_ignoring_case(const std::filesystem::path& dir,
                                                        std::string_view name);

}  // namespace console
