/*
 * Finds, reads and writes the pair of files that make up a clip-art library, and gives access to
 * single pixels of a graphic. library_files resolves the two paths once, and the other functions
 * work on that result. Record k of the name file belongs to record k of the graphic file, and the
 * name file decides how many graphics there are. Names are trimmed on loading and padded again on
 * saving, so in memory they carry no filler.
 */
#include "glyph_library.h"

#include <files/input_file.h>
#include <files/output_file.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace glyphory::maker {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return lower(a) == lower(b);
}

// The entry of the directory whose name matches the part without regard to
// case: the part itself when it exists or nothing matches.
fs::path entry_ignoring_case(const fs::path& dir, const fs::path& part) {
    std::error_code error;
    const fs::path exact = dir / part;
    // An exact match wins over one that differs in case, and "." and ".." are kept because a
    // directory iterator does not list them.
    if (part == "." || part == ".." || fs::exists(exact, error)) {
        return exact;
    }
    const std::string wanted = part.string();
    // An empty dir means a relative path at its first part, so the current directory is searched.
    // A directory that cannot be read ends the loop through error instead of throwing. If several
    // entries differ only in case, the first one the iterator delivers is taken.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error), end;
         !error && it != end; it.increment(error)) {
        if (same_ignoring_case(it->path().filename().string(), wanted)) {
            // Built from dir rather than from the iterator's path, so a relative path does not
            // gain a leading "./".
            return dir / it->path().filename();
        }
    }
    return exact;
}

// The path with each part matched without regard to case, as the viewer
// finds a library; parts that match nothing stay as given.
fs::path path_ignoring_case(const fs::path& path) {
    // Empty for a relative path. Each part is looked up inside what has been found so far, so the
    // parts must be taken from left to right.
    fs::path found = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        found = entry_ignoring_case(found, part);
    }
    return found;
}

// As many records as the viewer reads.
constexpr std::size_t library_file_limit_bytes = 16 * console::mebibyte;

std::vector<std::uint8_t> read_file(const fs::path& path) {
    const std::string bytes =
        console::read_input_file(path.string(), "library file", library_file_limit_bytes);
    return {bytes.begin(), bytes.end()};
}

// Removes blanks and zero bytes from the end only; those inside a name stay. A record of "CAT" and
// 13 blanks gives "CAT", and a record of nothing but filler gives an empty name.
std::string name_text(const std::uint8_t* record) {
    std::string name(record, record + name_record_bytes);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) {
        name.pop_back();
    }
    return name;
}

}  // namespace

LibraryFiles library_files(const fs::path& base) {
    fs::path stem = base;
    const std::string extension = lower(base.extension().string());
    if (extension == ".nam" || extension == ".dat") {
        stem.replace_extension();
    }
    // The extension is appended to the string, not set with replace_extension, so a dot in the
    // name survives: "pets.v2" becomes "pets.v2.NAM".
    return {path_ignoring_case(stem.string() + ".NAM"), path_ignoring_case(stem.string() + ".DAT")};
}

// True when either file is there. load_library can handle that, since it reads an absent file as
// empty.
bool library_exists(const LibraryFiles& files) {
    std::error_code error;
    return fs::exists(files.names, error) || fs::exists(files.graphics, error);
}

void check_name(std::string_view name) {
    if (name.empty()) {
        throw std::runtime_error("a graphic needs a name");
    }
    if (name.size() > name_record_bytes) {
        throw std::runtime_error("name \"" + std::string(name) + "\" has " +
                                 std::to_string(name.size()) + " characters; at most " +
                                 std::to_string(name_record_bytes) + " fit");
    }
    for (const char c : name) {
        // Bytes above 127 fail whether char is signed or not: they are negative and below the
        // blank, or above '~'.
        if (c < ' ' || c > '~') {
            throw std::runtime_error("name \"" + std::string(name) +
                                     "\" holds a character that is not printable ASCII");
        }
    }
}

// Expects x from 0 to 87 and y from 0 to 51; nothing is checked here. A row is 88 pixels, a
// multiple of 8, so x alone gives the bit. For x = 10, y = 2 the byte is (176 + 10) / 8 = 23 and
// the shift is 7 - 2 = 5.
bool ink(const Graphic& graphic, int x, int y) {
    return graphic.bits[static_cast<std::size_t>(y * graphic_width_pixels + x) / 8] >> (7 - x % 8) &
           1;
}

void set_ink(Graphic& graphic, int x, int y, bool ink) {
    std::uint8_t& byte = graphic.bits[static_cast<std::size_t>(y * graphic_width_pixels + x) / 8];
    // Selects the same bit that ink reads: x = 10 gives 0x80 >> 2 = 0x20. The other seven pixels
    // of the byte are kept.
    const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = static_cast<std::uint8_t>(ink ? byte | mask : byte & ~mask);
}

Library load_library(const LibraryFiles& files) {
    std::error_code error;
    const std::vector<std::uint8_t> names =
        fs::exists(files.names, error) ? read_file(files.names) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> graphics =
        fs::exists(files.graphics, error) ? read_file(files.graphics) : std::vector<std::uint8_t>{};
    if (names.size() % name_record_bytes != 0) {
        throw std::runtime_error(files.names.string() + " is " + std::to_string(names.size()) +
                                 " bytes, not whole 16-byte name records");
    }
    if (graphics.size() % graphic_record_bytes != 0) {
        throw std::runtime_error(files.graphics.string() + " is " +
                                 std::to_string(graphics.size()) +
                                 " bytes, not whole 572-byte graphic records");
    }
    // Graphics past the last name were never shown (a save cut short
    // between its two renames leaves one); they are dropped.
    const std::size_t count = names.size() / name_record_bytes;
    Library library;
    library.graphics.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        Graphic& graphic = library.graphics[k];
        graphic.name = name_text(&names[k * name_record_bytes]);
        const std::size_t start = k * graphic_record_bytes;
        // Both sizes are known to be whole records by now, so a start inside the data means a full
        // record follows. With 3 names and 1144 bytes of graphics, the third record would start at
        // 1144 and its graphic stays blank.
        if (start < graphics.size()) {
            std::copy_n(graphics.begin() + static_cast<std::ptrdiff_t>(start), graphic_record_bytes,
                        graphic.bits.begin());
        }
    }
    return library;
}

void save_library(const LibraryFiles& files, const Library& library) {
    std::vector<std::uint8_t> names;
    std::vector<std::uint8_t> graphics;
    for (const Graphic& graphic : library.graphics) {
        // Both buffers are complete before the first file is touched, so a name that is refused
        // here leaves the library on disk as it was.
        check_name(graphic.name);
        std::string record = graphic.name;
        record.resize(name_record_bytes, ' ');
        names.insert(names.end(), record.begin(), record.end());
        graphics.insert(graphics.end(), graphic.bits.begin(), graphic.bits.end());
    }
    // The viewer counts the names; graphics without names stay unseen.
    console::replace_file(files.graphics, graphics);
    // Must stay after the graphics: were the names replaced first and the second step to fail, a
    // new name would stand without its graphic.
    console::replace_file(files.names, names);
}

}  // namespace glyphory::maker
