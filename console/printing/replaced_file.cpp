/*
 * Writes a file through a temporary one in the same folder. The constructor clears out old
 * temporaries and opens a new one, write() fills it, and commit() syncs, closes and renames it;
 * without a commit the destructor deletes it. A failed write is remembered in error_ and makes
 * commit() throw, so the old file stays.
 */
#include "replaced_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace console {

namespace {

namespace fs = std::filesystem;

// The temporary files of a target: ".NAME.PID.RANDOM.tmp" in its folder.
std::string temporary_prefix(const fs::path& path) {
    // The closing dot keeps targets apart: the prefix of "a.pdf" is ".a.pdf.", which
    // ".a.pdf2.71.5.tmp" does not start with.
    return "." + path.filename().string() + ".";
}

fs::path folder_of(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Removes the temporary files of the target whose writer is gone.
void remove_stale_temporaries(const fs::path& path) {
    const std::string prefix = temporary_prefix(path);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_of(path), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        // strtol stops at the dot, so "4711.99.tmp" gives 4711. Text without a number gives 0 and
        // is skipped, since kill takes 0 and below for process groups.
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 only asks whether the process exists. EPERM means that it does, under another
        // user, so just ESRCH lets the file go.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            fs::remove(entry.path(), error);
        }
    }
}

// Makes a new temporary file of a random name for the target; returns its
// descriptor, or -1 with errno set.
int make_temporary(const fs::path& path, std::string& name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder_of(path) / (temporary_prefix(path) + std::to_string(getpid()) + "." +
                                   std::to_string(random()) + ".tmp"))
                   .string();
        // O_EXCL refuses a name that exists, even as a link. Another random name is then tried, up
        // to 100 in all, while a different error ends the tries.
        const int file =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
}

}  // namespace

ReplacedFile::ReplacedFile(std::string path) : path_(std::move(path)) {
    remove_stale_temporaries(path_);
    file_ = make_temporary(path_, temporary_);
    if (file_ < 0) {
        temporary_.clear();
        fail(errno);
    }
    struct stat replaced;
    if (::stat(path_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        // The mask drops the file type: 0100640 gives 0640. Where no regular file is replaced, the
        // mode stays 0666 less the umask.
        fchmod(file_, replaced.st_mode & 07777);
    }
}

ReplacedFile::~ReplacedFile() {
    if (file_ >= 0) {
        ::close(file_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool ReplacedFile::write(const void* bytes, std::size_t count) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(file_, next, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error_ = written < 0 ? errno : ENOSPC;
            return false;
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

void ReplacedFile::commit() {
    if (error_ != 0) {
        fail(error_);
    }
    // Synced before the rename, so that a crash does not leave the name on contents that never
    // reached the disk.
    if (fsync(file_) != 0) {
        fail(errno);
    }
    const int file = file_;
    file_ = -1;
    if (::close(file) != 0) {
        fail(errno);
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        fail(errno);
    }
    temporary_.clear();
}

void ReplacedFile::fail(int error) {
    throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(error));
}

std::string can_create(const std::string& path) {
    std::error_code error;
    // A directory needs its own test: the probe could succeed beside it, but renaming a file onto
    // it would fail.
    if (fs::is_directory(path, error)) {
        return std::strerror(EISDIR);
    }
    std::string probe;
    const int file = make_temporary(path, probe);
    if (file < 0) {
        return std::strerror(errno);
    }
    ::close(file);
    ::unlink(probe.c_str());
    return "";
}

}  // namespace console
