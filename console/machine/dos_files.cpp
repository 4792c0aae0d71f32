// DOS files: opened read-only by name, found as every data file is (a
// folder is none), and read into the program's buffers.
#include "machine_state.h"

#include <pc/pc.h>
#include <session/session.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace console {

namespace {

// DOS's "read fault", for a failure of the real read that has no other
// number.
constexpr std::uint16_t dos_read_fault = 30;

}  // namespace

DosFile::~DosFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

DosResult Machine::open_read(std::string_view name) {
    deliver_ticks();
    const std::optional<std::filesystem::path> path = session_.find_file(name);
    if (!path) {
        return {0, dos_error::file_not_found};
    }
    const int descriptor = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {0, errno == ENOENT ? dos_error::file_not_found : dos_error::access_denied};
    }
    State& state = *state_;
    const std::uint16_t handle = state.next_handle++;
    state.files.emplace(handle, DosFile(descriptor));
    return {handle, 0};
}

DosResult Machine::read(std::uint16_t handle, std::span<std::uint8_t> buffer) {
    deliver_ticks();
    const auto file = state_->files.find(handle);
    if (file == state_->files.end()) {
        return {0, dos_error::invalid_handle};
    }
    std::size_t total = 0;
    // A count is at most 65535 bytes, as the register that holds it.
    buffer = buffer.first(std::min<std::size_t>(buffer.size(), 0xFFFF));
    while (total < buffer.size()) {
        const ssize_t got =
            ::read(file->second.descriptor(), buffer.data() + total, buffer.size() - total);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {0, errno == EACCES  ? dos_error::access_denied
                       : errno == EBADF ? dos_error::invalid_handle
                                        : dos_read_fault};
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return {static_cast<std::uint16_t>(total), 0};
}

}  // namespace console
