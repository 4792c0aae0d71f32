#include "library_place.h"

#include "output_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace puzlmakr {

namespace fs = std::filesystem;

LibraryPlace place_of(const std::optional<console::DataFileLocation>& found,
                      std::string_view name) {
    if (!found) {
        return {{}, fs::path(name)};
    }
    const fs::path path(found->path);
    if (found->installed) {
        return {path, path.filename()};
    }
    return {path, path};
}

LibraryFile read_library_file(const LibraryPlace& place) {
    if (place.path.empty()) {
        return {};
    }
    std::ifstream in(place.path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + place.path.string());
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse_library(bytes);
}

void save_library_file(LibraryPlace& place, const LibraryFile& library) {
    const std::string bytes = library_bytes(library);
    console::replace_file(place.save_path,
                             {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    place.path = place.save_path;
}

}  // namespace puzlmakr
