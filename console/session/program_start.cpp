/*
 * Finds another executable and runs it in this process's place. find_program gives a path that
 * exec_program can take, and exec_program splits the argument text with argument_words. A
 * successful execv does not return and does not flush stdio buffers, so output still pending must
 * be written before the call.
 */
#include <session/program_start.h>

#include <session/session.h>

#include <files/running_executable.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace console {

namespace fs = std::filesystem;

std::optional<fs::path> find_program(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<fs::path> dirs;
    if (const std::optional<fs::path> executable = running_executable()) {
        dirs.push_back(executable->parent_path());
    }
    if (const char* path = std::getenv("PATH")) {
        std::stringstream list(path);
        std::string dir;
        while (std::getline(list, dir, ':')) {
            if (!dir.empty()) {
                dirs.emplace_back(dir);
            }
        }
    }
    for (const fs::path& dir : dirs) {
        if (auto found = find_ignoring_case(dir, name)) {
            std::error_code error;
            // Directories can pass the X_OK test too, hence the check for a regular file. A match
            // that fails either test does not end the search; the next directory is tried.
            if (fs::is_regular_file(*found, error) && access(found->c_str(), X_OK) == 0) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> argument_words(std::string_view arguments) {
    std::vector<std::string> words;
    std::stringstream list{std::string(arguments)};
    std::string word;
    // Quotes are ordinary characters here: A "B C" gives three words, A, "B and C".
    while (list >> word) {
        words.push_back(word);
    }
    return words;
}

std::string exec_program(const fs::path& path, std::string_view name, std::string_view arguments) {
    std::vector<std::string> words{std::string(name)};
    for (std::string& word : argument_words(arguments)) {
        words.push_back(std::move(word));
    }
    // The pointers are taken once words is complete: growing that vector moves its strings and
    // would leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    return std::strerror(errno);
}

}  // namespace console
