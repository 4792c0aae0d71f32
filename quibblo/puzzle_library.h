// The puzzle library: the file PUZZLES.TXT, read once at start-up, and the
// choice of one puzzle per round without repeats.
#pragma once

#include "puzzle_rules.h"

#include <console/console.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibblo {

struct LibraryEntry {
    std::string phrase;    // lines separated by "*"
    std::string category;  // empty: never played
    bool used = false;     // played since the library last started afresh
};

struct PuzzleLibrary {
    std::vector<LibraryEntry> entries;  // as many as the count
};

// A uniform random number in [0, 1).
using RandomSource = std::function<float()>;

// The count of the file's first line: blanks skipped, the leading number
// taken, 0 when there is none, at most 400.
int library_count(std::string_view first_line);

// Reads the count line and the phrase and category lines it calls for, each
// line whole. Nothing when the file ends before them.
std::optional<PuzzleLibrary> read_library(console::TextFile& file);

// Loads "Puzzles.txt"; a file shorter than its count is a fatal error report.
PuzzleLibrary load_library(console::Console& console);

// The first line of PUZZLES.TXT as it stands.
std::string library_count_text(console::Console& console);

// Whether the entry can be played: it keeps every rule of a puzzle.
bool fits_board(const LibraryEntry& entry);

// Draws entries at random until one is playable and not yet used, marks it
// used and returns its index. When every playable entry was used the library
// starts afresh; nothing when no entry is playable.
std::optional<std::size_t> choose_puzzle(PuzzleLibrary& library, const RandomSource& random);

// What keeps LEXORAMA from playing from a library file.
enum class LibraryFault {
    none,
    empty,             // no count line: the load stops at once
    short_of_count,    // the file ends before the puzzles its count calls for
    no_count,          // the first line is no number: no puzzle is loaded
    nothing_playable,  // none of the puzzles loaded can be played
};

struct LibraryVerdict {
    LibraryFault fault = LibraryFault::none;
    std::string reason;  // empty when the game can play from it
};

// The library file's bytes judged by the game's own load and choice:
// read_library, then fits_board for each entry loaded.
LibraryVerdict judge_library(std::string_view bytes);

// A whole number 1..n from random x n, as the game drew its choices.
int random_pick(float random, int n);

}  // namespace quibblo
