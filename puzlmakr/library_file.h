// PUZZLES.TXT as the maker holds it: the puzzles LEXORAMA reads, and enough
// of the file's own bytes to write it back unchanged where nothing changed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzlmakr {

struct Puzzle {
    std::string phrase;  // board lines joined by "*"
    std::string category;
    // The entry's two lines as the file holds them, line ends included;
    // empty for a new or changed puzzle, which is written afresh.
    std::string original;
};

struct LibraryFile {
    std::string count_line;         // the first line, without its line end
    std::string line_end = "\r\n";  // of the count line, and so of new lines
    std::vector<Puzzle> puzzles;
    // The lines after the counted puzzles (LEXORAMA never reads them) and
    // anything from a Ctrl-Z on, kept as they are.
    std::string rest;
    // When the file ends in the middle of the puzzles' last line: what
    // follows that line's text instead of a line end (nothing, or a lone
    // CR), kept so.
    std::optional<std::string> cut_line_end;
    int stated_count = 0;  // the count line's number when the file was read
};

// Reads the file as LEXORAMA does: the count line, then a phrase line and a
// category line for each puzzle it counts, as many as the file holds, even
// beyond the 400 that LEXORAMA loads. A phrase without its category line
// (the file ends there) is a puzzle without a category.
LibraryFile parse_library(std::string_view bytes);

// The whole file: the count line with the number of puzzles, then each
// puzzle (its original bytes when it was not changed), then the rest.
std::string library_bytes(const LibraryFile& library);

// The count line in the old line's own format: the number right-aligned in
// the room the old number and the blanks before it took, with a blank in
// front when the old line had one; what followed the old number is kept
// unless it would change the number.
std::string count_line_for(std::string_view old_line, std::size_t count);

}  // namespace puzlmakr
