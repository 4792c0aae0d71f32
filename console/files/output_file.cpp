/*
 * Writes a file through a temporary one that takes the target's place only at commit(). The
 * constructor follows links, clears away leftovers of ended processes and opens a new temporary
 * file; write() fills it; commit() syncs, closes and renames it, in that order. An empty
 * temporary_ marks a device or pipe, which has no rename. discard() undoes whatever is still open
 * or on disk, and both the destructor and the failing steps use it.
 */
#include <files/output_file.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace console {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporary_mark = ".tmp";
constexpr std::size_t random_part_length = 8;
constexpr int links_followed_max = 40;
constexpr int names_tried_max = 100;

[[noreturn]] void fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Takes the error as an argument because callers save errno before discard(), whose close and
// unlink may change it.
[[noreturn]] void fail_with_errno(int error) {
    fail(std::generic_category().message(error));
}

// A bare name such as "a.txt" has no parent, and an empty path could not be opened as a folder.
fs::path folder_of(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The file a chain of symbolic links ends at, which may not exist yet.
fs::path link_target(fs::path path) {
    for (int step = 0; step < links_followed_max; ++step) {
        std::error_code error;
        // A path that does not exist is no symlink either, so a link to a file not yet made ends
        // here too.
        if (!fs::is_symlink(path, error)) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            fail(error.message());
        }
        // A relative link counts from its own folder: /a/b pointing to c/d leads to /a/c/d.
        path = next.is_absolute() ? next : folder_of(path) / next;
    }
    fail_with_errno(ELOOP);
}

// The process id of a temporary file of the target, if the name is one:
// TARGET.tmpPID, or TARGET.tmpPID.RANDOM.
std::optional<long> temporary_owner(std::string_view name, const std::string& target_name) {
    // For target "out.txt", "out.txt.tmp123.k3x9q0ab" gives 123, while "out.txt.tmp12x" gives
    // none. The random part must keep the length and letters that random_part() uses, or leftovers
    // would not be recognised.
    const std::string prefix = target_name + std::string(temporary_mark);
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        const std::string_view random_part = name.substr(dot + 1);
        if (random_part.size() != random_part_length ||
            random_part.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") !=
                std::string_view::npos) {
            return std::nullopt;
        }
        name = name.substr(0, dot);
    }
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // The number must fill the whole text. Zero and negative values are refused because kill()
    // takes them as groups of processes.
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

bool process_is_gone(long pid) {
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as a lack of
    // permission, counts as alive.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A kill between writing and renaming leaves a whole temporary copy.
void remove_stale_temporaries(const fs::path& target) {
    const std::string target_name = target.filename().string();
    std::error_code error;
    // An unreadable folder ends the search quietly; leftovers are no reason to fail the write.
    for (fs::directory_iterator it(folder_of(target), error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<long> owner =
            temporary_owner(it->path().filename().string(), target_name);
        // Files of this process are spared, as another OutputFile in it may still be writing one.
        if (owner && *owner != ::getpid() && process_is_gone(*owner)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::string random_part() {
    static constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string part;
    for (std::size_t k = 0; k < random_part_length; ++k) {
        part += letters[pick(device)];
    }
    return part;
}

// So that the rename itself survives a crash.
void sync_folder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure is ignored, since the new file is already in place.
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

OutputFile::OutputFile(const fs::path& target) {
    struct stat status {};
    // stat follows links, so a link to a device counts as the device, and a link to nothing as not
    // existing.
    const bool exists = ::stat(target.c_str(), &status) == 0;
    // Opened by its own name: the links of /dev/stdout end at no path.
    if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        descriptor_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            fail_with_errno(errno);
        }
        return;
    }
    target_ = link_target(target);
    const fs::path folder = folder_of(target_);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fail(fs::exists(folder, error) ? folder.string() + " is not a folder"
                                       : "there is no folder " + folder.string());
    }
    if (exists && S_ISDIR(status.st_mode)) {
        fail(target_.string() + " is a folder");
    }
    remove_stale_temporaries(target_);
    const std::string stem =
        target_.filename().string() + std::string(temporary_mark) + std::to_string(::getpid());
    // O_EXCL makes open fail with EEXIST when the name is taken, and only then is another random
    // name tried.
    for (int attempt = 0; descriptor_ < 0 && attempt < names_tried_max; ++attempt) {
        temporary_ = folder / (stem + "." + random_part());
        descriptor_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno != EEXIST) {
            fail_with_errno(errno);
        }
    }
    if (descriptor_ < 0) {
        fail_with_errno(EEXIST);
    }
    // The mode given to open is cut by the umask; fchmod is not, so the old file's mode is kept
    // exactly.
    if (exists && ::fchmod(descriptor_, status.st_mode & 07777) != 0) {
        const int chmod_error = errno;
        // The destructor does not run when a constructor throws, so the temporary file is removed
        // here.
        discard();
        fail_with_errno(chmod_error);
    }
}

OutputFile::~OutputFile() {
    discard();
}

// Resets what it releases, so a second call does nothing. After a successful commit() there is
// nothing left for it either.
void OutputFile::discard() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void OutputFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes; the loop goes on with the rest. Writing
        // nothing without an error is reported as a full disk.
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            discard();
            fail_with_errno(error);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void OutputFile::write(std::string_view bytes) {
    write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void OutputFile::commit() {
    // On disk before the rename, so that a crash cannot leave an empty file.
    if (!temporary_.empty() && ::fsync(descriptor_) != 0) {
        const int error = errno;
        discard();
        fail_with_errno(error);
    }
    const int closed = ::close(descriptor_);
    // Reset before the result is looked at, so that discard() does not close the same number
    // again.
    descriptor_ = -1;
    // Closing can report a late write error, so it is checked while the old file is still in
    // place.
    if (closed != 0) {
        const int error = errno;
        discard();
        fail_with_errno(error);
    }
    if (temporary_.empty()) {
        return;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        fail_with_errno(error);
    }
    // The temporary name is gone after the rename; forgetting it keeps the destructor from
    // unlinking it.
    temporary_.clear();
    sync_folder(folder_of(target_));
}

// Adds the path to the reason; write_text_file() passes the bare reason on.
void replace_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
    try {
        OutputFile file(path);
        file.write(bytes);
        file.commit();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot write " + path.string() + ": " + error.what());
    }
}

void write_text_file(const fs::path& path, std::string_view text) {
    OutputFile file(path);
    file.write(text);
    file.commit();
}

std::string can_create(const fs::path& path) {
    // Made and dropped: nothing of it stays.
    try {
        // The constructor does all the checks; the destructor then removes the temporary file,
        // leaving an existing target as it was.
        const OutputFile probe(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

}  // namespace console
