// Feeds arbitrary files to the maker's library reader: what it writes back
// reads as the same puzzles, and a file whose count line and puzzles it
// keeps as they stand comes back byte for byte. A carriage return that ends
// no line is left out: the game's reader drops one at a line's end, so such
// a text cannot be written afresh as it was read.
#include "library_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = bytes.find('\r'); at != std::string::npos;
         at = bytes.find('\r', at + 1)) {
        if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') {
            return 0;
        }
    }
    const puzlmakr::LibraryFile library = puzlmakr::parse_library(bytes);
    const std::string written = puzlmakr::library_bytes(library);
    const puzlmakr::LibraryFile again = puzlmakr::parse_library(written);
    if (again.puzzles.size() != library.puzzles.size() || again.rest != library.rest) {
        std::abort();
    }
    for (std::size_t k = 0; k < library.puzzles.size(); ++k) {
        if (again.puzzles[k].phrase != library.puzzles[k].phrase ||
            again.puzzles[k].category != library.puzzles[k].category) {
            std::abort();
        }
    }
    bool kept = puzlmakr::count_line_for(library.count_line, library.puzzles.size()) ==
                    library.count_line &&
                library.stated_count == static_cast<int>(library.puzzles.size());
    for (const puzlmakr::Puzzle& puzzle : library.puzzles) {
        kept = kept && !puzzle.original.empty();
    }
    if (kept && written != bytes) {
        std::abort();
    }
    return 0;
}
