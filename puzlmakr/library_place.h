// Which file the maker works on, and reading and saving it.
#pragma once

#include "library_file.h"

#include <console/data_files.h>

#include <filesystem>
#include <optional>
#include <string>

namespace puzlmakr {

inline constexpr std::string_view library_name = "PUZZLES.TXT";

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

// The library at the place: empty when the file does not exist yet. Throws
// std::runtime_error when it cannot be read.
LibraryFile read_library_file(const LibraryPlace& place);

// Writes the whole library through a temporary file and a rename; the place
// is then that of the file written. Throws std::runtime_error naming the file.
void save_library_file(LibraryPlace& place, const LibraryFile& library);

}  // namespace puzlmakr
