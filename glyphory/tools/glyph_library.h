// A clip-art library as the library maker holds it: the name file of
// 16-byte records and the graphic file of 572-byte records.
#pragma once

#include "library_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glyphory::maker {

struct Graphic {
    std::string name;
    std::array<std::uint8_t, graphic_record_bytes> bits{};
};

struct Library {
    std::vector<Graphic> graphics;
};

// The two files of a library: base "art/ANIMALS" (an extension .nam or
// .dat given with it is dropped) is art/ANIMALS.NAM and art/ANIMALS.DAT,
// each part of the path matched without regard to case as the viewer
// matches it (Art/animals.nam).
struct LibraryFiles {
    std::filesystem::path names;
    std::filesystem::path graphics;
};
LibraryFiles library_files(const std::filesystem::path& base);

bool library_exists(const LibraryFiles& files);

// Throws std::runtime_error when a name is empty, longer than a record or
// holds other than printable ASCII characters.
void check_name(std::string_view name);

bool ink(const Graphic& graphic, int x, int y);
void set_ink(Graphic& graphic, int x, int y, bool ink);

// Reads both files. A graphic file shorter than the name file gives empty
// graphics, graphics past the last name are dropped; files that are not
// whole records are refused with std::runtime_error.
Library load_library(const LibraryFiles& files);

// Writes each file to a temporary one beside it and renames it into place,
// the graphic file first, so that a failure leaves the old library whole.
// Throws std::runtime_error naming the file and the reason.
void save_library(const LibraryFiles& files, const Library& library);

}  // namespace glyphory::maker
