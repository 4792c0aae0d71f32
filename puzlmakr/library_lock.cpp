/*
 * Holds an exclusive lock on a library's folder for as long as the object lives.
 */
#include "library_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace puzlmakr {

LibraryLock::LibraryLock(const std::filesystem::path& library) {
    const std::filesystem::path folder =
        library.has_parent_path() ? library.parent_path() : std::filesystem::path(".");
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A signal can interrupt the wait for another holder; EINTR then asks again.
    while (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

LibraryLock::~LibraryLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace puzlmakr
