// Keeps other puzzle makers out of a library while one reads, changes and
// writes it.
#pragma once

#include <filesystem>

namespace puzlmakr {

// An exclusive lock (flock) on the folder of the library, which a save never
// replaces as it replaces the file; waits while another maker holds it. A
// folder that cannot be opened is not locked: saving into it fails anyway.
class LibraryLock {
public:
    explicit LibraryLock(const std::filesystem::path& library);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace puzlmakr
