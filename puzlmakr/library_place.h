// Which file the maker works on, and reading and saving it.
#pragma once

#include "library_file.h"
#include "puzzle_library.h"

#include <session/data_files.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace puzlmakr {

inline constexpr std::string_view library_name = "PUZZLES.TXT";
// 400 puzzles take a few KiB.
inline constexpr std::size_t library_limit_bytes = 1024 * 1024;

struct LibraryPlace {
    std::filesystem::path path;       // the file read; empty when there is none yet
    std::filesystem::path save_path;  // where saving writes
    // The installed library is never changed: saving writes a copy into the
    // current directory, where LEXORAMA finds it first.
    bool copy_on_save() const { return !path.empty() && path != save_path; }
};

// The place of a library found by the programs' lookup, or of a new file
// under the name in the current directory.
LibraryPlace place_of(const std::optional<console::DataFileLocation>& found, std::string_view name);

// The place of a library named on the command line: the file at that path
// when there is one, else what the lookup finds under the name, as the
// programs find their data files.
LibraryPlace place_of_name(
    const std::string& name,
    const std::function<std::optional<console::DataFileLocation>(std::string_view)>& lookup);

// A file as it was at one time, to tell whether another program changed it
// since: whether it was there, its size, time of change and contents.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    std::size_t contents_hash = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file as it is now. Throws std::runtime_error naming it when it cannot
// be read.
FileStamp stamp_of(const std::filesystem::path& path);

struct LoadedLibrary {
    LibraryFile file;
    quibblo::LibraryVerdict verdict;  // of the file as LEXORAMA loads it
    FileStamp stamp;                  // of the file a save would replace
};

// The library at the place: empty when the file does not exist yet. Throws
// std::runtime_error naming the file when it cannot be read, is no file or is
// larger than library_limit_bytes.
LoadedLibrary read_library_file(const LibraryPlace& place);

// Writes the whole library through a temporary file and a rename; the place
// is then that of the file written. Returns the stamp of the file written.
// Throws std::runtime_error naming the file.
FileStamp save_library_file(LibraryPlace& place, const LibraryFile& library);

}  // namespace puzlmakr
