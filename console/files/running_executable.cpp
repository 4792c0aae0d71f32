/*
 * Reads the link /proc/self/exe, which Linux points at the running program's file; an error gives
 * none.
 */
#include <files/running_executable.h>

namespace console {

std::optional<std::filesystem::path> running_executable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return executable;
}

}  // namespace console
