/*
 * Keeps the state that outlives a single program of a run and answers lookups of data files. The
 * constructor fixes the list of search directories; locate_file walks it in order and leaves
 * matching without regard to case to find_ignoring_case. Random numbers come from two independent
 * sources, a tape read value by value and states derived from the drawn seed. begin_program
 * changes the program's identity and arguments but leaves the tape position and the RANDOMIZE
 * count where they were.
 */
#include <session/session.h>

#include <files/input_file.h>
#include <files/running_executable.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace console {

namespace fs = std::filesystem;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Range checks use the double, not the single: 0.99999999 is below 1 as a double but rounds to
// 1.0f, so it is accepted and stored as the single just below 1.
std::vector<float> parse_random_tape(std::string_view text) {
    std::vector<float> values;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        const std::string word(text.substr(at, end - at));
        char* used = nullptr;
        errno = 0;
        const double value = std::strtod(word.c_str(), &used);
        const bool overflow = errno == ERANGE && std::abs(value) > 1;
        // As written in [0, 1): an underflow is 0, and a number that rounds
        // up to 1 in single precision is the nearest single below it.
        float single = errno == ERANGE && !overflow ? 0.0f : static_cast<float>(value);
        if (value < 1.0 && single >= 1.0f) {
            single = std::nextafter(1.0f, 0.0f);
        }
        // The pointer test rejects words read only in part, such as 0.5x. The range is written as
        // a negated condition so that NaN, which fails both comparisons, is rejected too.
        if (used != word.c_str() + word.size() || overflow || !(value >= 0.0 && value < 1.0)) {
            throw std::invalid_argument("random tape value " + std::to_string(values.size() + 1) +
                                        " is not a number in [0, 1): " + word);
        }
        values.push_back(single);
        at = end;
    }
    return values;
}

fs::path project_data_dir() {
    const std::optional<fs::path> executable = running_executable();
    if (!executable) {
        return PV_BUILD_DATA_DIR;
    }
    // Two levels up from the executable: /opt/x/bin/prog looks under /opt/x.
    const fs::path installed = executable->parent_path().parent_path() / PV_INSTALL_DATA_DIR;
    std::error_code error;
    if (fs::is_directory(installed, error)) {
        return installed;
    }
    // Only a program of the build tree uses the build tree's data: an
    // installed one whose data is missing shows as the broken install it is.
    const fs::path build = fs::weakly_canonical(PV_BUILD_DIR, error);
    // Paths are compared by whole components, so a build directory /a/build does not claim
    // /a/build2/prog.
    const auto [build_end, executable_part] =
        std::mismatch(build.begin(), build.end(), executable->begin(), executable->end());
    return !error && build_end == build.end() ? fs::path(PV_BUILD_DATA_DIR) : installed;
}

// Resolves one component at a time, without going back to try another match for an earlier one.
// The result may be a directory, and an empty name gives dir itself, so callers check the kind of
// file. An absolute name ignores dir and must match exactly.
std::optional<fs::path> find_ignoring_case(const fs::path& dir, std::string_view name) {
    fs::path current = dir;
    const fs::path relative(name);
    if (relative.is_absolute()) {
        std::error_code error;
        return fs::exists(relative, error) ? std::optional(relative) : std::nullopt;
    }
    for (const fs::path& part : relative) {
        const std::string wanted = part.string();
        if (wanted.empty() || wanted == ".") {
            continue;
        }
        std::error_code error;
        fs::path exact = current / wanted;
        // An exact spelling wins over one that differs in case; the directory is listed only when
        // there is none, and then the first match in listing order is taken.
        if (wanted == ".." || fs::exists(exact, error)) {
            current = exact;
            continue;
        }
        std::optional<fs::path> match;
        for (fs::directory_iterator it(current, error), end; !error && it != end;
             it.increment(error)) {
            if (same_ignoring_case(it->path().filename().string(), wanted)) {
                match = it->path();
                break;
            }
        }
        if (!match) {
            return std::nullopt;
        }
        current = *match;
    }
    return current;
}

// The parameter settings is moved from first, so arguments_ and trace_ read the member settings_.
// This relies on settings_ being declared before them in the class.
Session::Session(const ProgramInfo& info, Settings settings)
    : info_(info),
      settings_(std::move(settings)),
      arguments_(settings_.arguments),
      trace_(settings_.trace) {
    search_dirs_.push_back(".");
    for (const std::string& dir : settings_.data_dirs) {
        search_dirs_.push_back(dir);
    }
    search_dirs_.push_back(project_data_dir());
}

void Session::begin_program(const ProgramInfo& info, std::vector<std::string> arguments) {
    // The name must be saved before info_ is overwritten.
    previous_ = std::string(info_.name);
    info_ = info;
    arguments_ = std::move(arguments);
}

// Recorded values take precedence over the settings' file. A bad value throws before tape_ is
// assigned, leaving the old tape in place; the read position is not reset.
void Session::load_random_tape(const std::vector<std::string>& recorded) {
    if (!recorded.empty()) {
        std::string text;
        for (const std::string& value : recorded) {
            text += value + ' ';
        }
        tape_ = parse_random_tape(text);
    } else if (!settings_.random.empty()) {
        tape_ = parse_random_tape(read_input_file(settings_.random, "random tape"));
    }
}

// Depends only on the drawn seed and the number of calls so far, so the same seed gives the same
// states in the same order. With seed 0 the first call starts from 0x9E3779B9 and the second from
// 0x3C6EF372, the product wrapping at 32 bits. The mixing steps are reversible, so different
// starts stay different until the final mask keeps the low 24 bits.
std::uint32_t Session::next_drawn_state() {
    // The seed and the count mixed (a 32-bit finaliser), so that states of
    // neighbouring seeds or counts differ in every bit.
    std::uint32_t x = settings_.drawn_seed.value_or(0) + 0x9E3779B9u * ++randomizes_;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x & 0xFFFFFF;
}

std::optional<float> Session::next_tape_value() {
    // A used-up tape does not start over.
    if (tape_position_ < tape_.size()) {
        return tape_[tape_position_++];
    }
    return std::nullopt;
}

std::optional<fs::path> Session::find_file(std::string_view name) const {
    if (const std::optional<DataFileLocation> found = locate_file(name)) {
        return fs::path(found->path);
    }
    return std::nullopt;
}

std::optional<DataFileLocation> Session::locate_file(std::string_view name) const {
    // An empty name would otherwise resolve to each search directory itself.
    if (name.empty()) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < search_dirs_.size(); ++k) {
        if (auto found = find_ignoring_case(search_dirs_[k], name)) {
            std::error_code error;
            // A directory of that name does not hide a file further down the list.
            if (fs::is_regular_file(*found, error)) {
                // The project's data directory is searched last.
                return DataFileLocation{found->string(), k + 1 == search_dirs_.size()};
            }
        }
    }
    return std::nullopt;
}

}  // namespace console
