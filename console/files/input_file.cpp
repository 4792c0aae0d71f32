/*
 * Reads a named file into a string under a size limit, with small helpers for trimming text and
 * wording sizes. read_input_file opens the path first and then asks the open descriptor for its
 * kind and size, so the checks and the reading concern the same file even if the path changes
 * meanwhile. Its refusals are worded by one lambda, and the descriptor's owner closes it on every
 * way out.
 */
#include <files/input_file.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace console {

namespace {

// Closes its descriptor when it goes, also when an exception passes. It cannot be copied, as two
// owners would close the same number twice. A negative number from a failed open is held but not
// closed.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // The result points into the caller's text. " ab c\r" has its first kept character at 1 and
    // its last at 4, giving 4 characters, "ab c".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string size_text(std::size_t bytes) {
    // Only exact multiples get the larger unit: 1536 gives "1536 bytes". The first test keeps 0
    // from becoming "0 MiB".
    if (bytes >= mebibyte && bytes % mebibyte == 0) {
        return std::to_string(bytes / mebibyte) + " MiB";
    }
    if (bytes >= kibibyte && bytes % kibibyte == 0) {
        return std::to_string(bytes / kibibyte) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string read_input_file(const std::string& path, std::string_view what, std::size_t limit) {
    auto cannot = [&](const std::string& reason) {
        return std::runtime_error("cannot read the " + std::string(what) + " " + path + ": " +
                                  reason);
    };
    const std::string too_large = "it is larger than " + size_text(limit) + ", the most a " +
                                  std::string(what) + " may hold; give a smaller file";
    // Not blocking, so that a pipe without a writer is refused, not waited for.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        throw cannot(std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw cannot(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw cannot("it is a folder; give the name of a file");
    }
    if (!S_ISREG(status.st_mode)) {
        throw cannot("it is a device or a pipe, not a file; give the name of a file");
    }
    if (static_cast<std::size_t>(status.st_size) > limit) {
        throw cannot(too_large);
    }
    // One byte more than the limit tells a file that grew since.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t total = 0;
    while (true) {
        // A full buffer means the file has grown since fstat. At limit + 1 bytes it is refused;
        // below that the buffer doubles, so a file of 10 bytes goes from 11 to 22.
        if (total == text.size()) {
            if (total > limit) {
                throw cannot(too_large);
            }
            text.resize(std::min(limit + 1, 2 * text.size()));
        }
        const ssize_t got = ::read(file.get(), text.data() + total, text.size() - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw cannot(std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    // Cuts off the spare byte, and more if the file shrank.
    text.resize(total);
    return text;
}

}  // namespace console
