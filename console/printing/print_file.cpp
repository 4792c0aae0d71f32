/*
 * Appends print jobs to a text file. check() tests the path without leaving a new file behind;
 * write() opens it at the job's first bytes and keeps the descriptor, or the failure that stops
 * the job, until end_job() clears both.
 */
#include "print_file.h"

#include <files/output_file.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace console {

PrintFile::~PrintFile() {
    if (file_ >= 0) {
        ::close(file_);
    }
}

std::string PrintFile::check() {
    if (!failure_.empty() || file_ >= 0) {
        return failure_;
    }
    if (::access(path_.c_str(), F_OK) == 0) {
        // Without O_CREAT and O_TRUNC this changes nothing in the file; O_NOCTTY keeps a path that
        // names a terminal from becoming the controlling one.
        const int file = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (file < 0) {
            return cannot_write(errno);
        }
        ::close(file);
        return "";
    }
    const std::string reason = can_create(path_);
    return reason.empty() ? "" : "cannot write " + path_ + ": " + reason;
}

std::size_t PrintFile::write(std::string_view bytes, std::chrono::milliseconds) {
    if (!failure_.empty()) {
        return 0;
    }
    if (file_ < 0) {
        file_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        if (file_ < 0) {
            failure_ = cannot_write(errno);
            return 0;
        }
    }
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        const ssize_t written = ::write(file_, bytes.data() + taken, bytes.size() - taken);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes 0 bytes sets no errno, so it is reported as a full disk; the
            // bytes taken before it still count.
            failure_ = cannot_write(written < 0 ? errno : ENOSPC);
            break;
        }
        taken += static_cast<std::size_t>(written);
    }
    return taken;
}

JobEnd PrintFile::end_job() {
    JobEnd end;
    if (file_ >= 0) {
        const int file = file_;
        // Forgotten before the close, so that the destructor does not close the number again. The
        // close itself can bring up a late write error.
        file_ = -1;
        if (::close(file) != 0) {
            end.problem = cannot_write(errno);
        }
    }
    failure_.clear();
    return end;
}

std::string PrintFile::cannot_write(int error) const {
    return "cannot write " + path_ + ": " + std::strerror(error);
}

}  // namespace console
