/*
 * Replaces a file by writing a complete copy beside it, flushing that to disk and renaming it into
 * place. The process id in the temporary name keeps simultaneous runs apart and lets a later run
 * tell an abandoned copy from one still being written. Failures are thrown as std::runtime_error
 * naming the target, after the temporary file has been removed.
 */
#include "replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace file_tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporary_mark = ".tmp";

fs::path folder_of(const fs::path& path) {
    // A bare name such as ART.DAT has an empty parent path, which could not be opened as a folder.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path.string() + ": " + reason);
}

[[noreturn]] void fail_with_errno(const fs::path& path, int error) {
    fail(path, std::generic_category().message(error));
}

// The process id of a temporary file of the target, if the name is one.
std::optional<long> temporary_owner(const std::string& name, const std::string& target_name) {
    const std::string prefix = target_name + std::string(temporary_mark);
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, pid);
    // The whole rest of the name must be a number, so "ART.DAT.tmp12x" is left alone. Zero and
    // negative numbers are refused because kill would take them for process groups.
    if (error != std::errc() || end != last || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

bool process_is_gone(long pid) {
    // Signal 0 delivers nothing and only tests for the process. Any error but ESRCH, such as EPERM
    // for another user's process, means that it may still be running.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A kill -9 between writing and renaming leaves a whole copy of the file.
void remove_stale_temporaries(const fs::path& path) {
    const std::string target_name = path.filename().string();
    std::error_code error;
    // Clearing up is optional: an error in reading the folder or removing a file does not stop the
    // replacement.
    for (fs::directory_iterator it(folder_of(path), error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<long> owner =
            temporary_owner(it->path().filename().string(), target_name);
        if (owner && *owner != ::getpid() && process_is_gone(*owner)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

void write_all(int descriptor, std::span<const std::uint8_t> bytes, const fs::path& path) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop goes on with the rest; an
        // interrupted call is simply repeated.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk instead of
            // being tried for ever.
            fail_with_errno(path, written < 0 ? errno : ENOSPC);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

fs::path temporary_file(const fs::path& path, long pid) {
    fs::path temporary = path;
    temporary += std::string(temporary_mark) + std::to_string(pid);
    return temporary;
}

}  // namespace

void replace_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const fs::path folder = folder_of(path);
    if (!fs::is_directory(folder, error)) {
        fail(path, fs::exists(folder, error) ? folder.string() + " is not a folder"
                                             : "there is no folder " + folder.string());
    }
    remove_stale_temporaries(path);
    const fs::path temporary = temporary_file(path, ::getpid());
    // O_TRUNC empties a leftover from an earlier process that had the same id, which the clearing
    // above passes over.
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        fail_with_errno(path, errno);
    }
    try {
        write_all(descriptor, bytes, path);
        // On disk before the rename, so that a crash cannot leave an empty file.
        if (::fsync(descriptor) != 0) {
            fail_with_errno(path, errno);
        }
    } catch (const std::runtime_error&) {
        ::close(descriptor);
        // The exception already holds the text of the error, so closing and removing cannot change
        // the reason reported.
        fs::remove(temporary, error);
        throw;
    }
    if (::close(descriptor) != 0) {
        // Kept because removing the file may overwrite errno.
        const int close_error = errno;
        fs::remove(temporary, error);
        fail_with_errno(path, close_error);
    }
    // Both names are in one folder, so the rename needs no copying between file systems.
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        fail(path, error.message());
    }
}

}  // namespace file_tools
