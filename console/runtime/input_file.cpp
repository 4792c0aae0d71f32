/*
 * Reads a file whole into a string and turns a failure into one exception whose message names the
 * file's purpose, path and reason.
 */
#include "input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace console {

std::string read_input_file(const std::string& path, std::string_view what) {
    auto cannot = [&](const char* reason) {
        return std::runtime_error("cannot read the " + std::string(what) + " " + path + ": " +
                                  reason);
    };
    // The error code keeps a missing path from throwing here; fopen then fails and gives the
    // reason.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw cannot("it is a folder");
    }
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        throw cannot(std::strerror(errno));
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, got);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    if (std::ferror(file.get())) {
        throw cannot(std::strerror(errno));
    }
    return text;
}

}  // namespace console
