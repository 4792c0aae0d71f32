/*
 * Settles which file is read and which is written, and stamps its bytes so that a later change
 * shows. A place comes from place_of_name or place_of, read_library_file loads it, and
 * save_library_file writes it and moves the place onto the file written.
 */
#include "library_place.h"

#include <files/input_file.h>
#include <files/output_file.h>

#include <functional>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace puzlmakr {

namespace fs = std::filesystem;

namespace {

std::string read_library_bytes(const fs::path& path) {
    return console::read_input_file(path.string(), "puzzle library", library_limit_bytes);
}

// Size and hash come from the bytes just read or written, not from a second reading.
FileStamp stamp_of_bytes(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    const fs::file_time_type changed = fs::last_write_time(path, error);
    return {true, bytes.size(), changed, std::hash<std::string_view>{}(bytes)};
}

}  // namespace

LibraryPlace place_of(const std::optional<console::DataFileLocation>& found,
                      std::string_view name) {
    if (!found) {
        return {{}, fs::path(name)};
    }
    const fs::path path(found->path);
    // The bare file name means the current directory, so the two paths differ and copy_on_save
    // holds.
    if (found->installed) {
        return {path, path.filename()};
    }
    return {path, path};
}

LibraryPlace place_of_name(
    const std::string& name,
    const std::function<std::optional<console::DataFileLocation>(std::string_view)>& lookup) {
    std::error_code error;
    if (fs::exists(name, error)) {
        return {name, name};
    }
    return place_of(lookup(name), name);
}

FileStamp stamp_of(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link does not pass for a missing
    // file.
    if (!fs::exists(fs::symlink_status(path, error))) {
        return {};
    }
    return stamp_of_bytes(path, read_library_bytes(path));
}

LoadedLibrary read_library_file(const LibraryPlace& place) {
    if (place.path.empty()) {
        return {{}, {}, stamp_of(place.save_path)};
    }
    const std::string bytes = read_library_bytes(place.path);
    // With a copy to be made, the stamp is of the file it would replace, not of the one read.
    return {parse_library(bytes), quibblo::judge_library(bytes),
            place.copy_on_save() ? stamp_of(place.save_path) : stamp_of_bytes(place.path, bytes)};
}

FileStamp save_library_file(LibraryPlace& place, const LibraryFile& library) {
    const std::string bytes = library_bytes(library);
    console::replace_file(place.save_path,
                          {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    place.path = place.save_path;
    return stamp_of_bytes(place.path, bytes);
}

}  // namespace puzlmakr
