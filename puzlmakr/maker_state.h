// What the maker's screens work on: the library, where it came from, and
// what the list shows.
#pragma once

#include "library_checks.h"
#include "library_file.h"
#include "library_place.h"

#include <cstddef>
#include <string>
#include <vector>

namespace puzlmakr {

struct MakerState {
    LibraryPlace place;
    LibraryFile library;
    FileStamp stamp;                     // of the file a save replaces, as it was read or written
    std::vector<PuzzleStatus> statuses;  // of library.puzzles, kept up to date
    bool changed = false;                // since the last save
    // The puzzles the list shows (all of them, or those there twice), the
    // selected one's place among them and the first on the page.
    std::vector<std::size_t> shown;
    bool doubles_only = false;
    std::size_t selected = 0;
    std::size_t first_on_page = 0;
    std::string find_text;
};

}  // namespace puzlmakr
