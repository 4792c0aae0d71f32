/*
 * Turns library text into phrase and category entries, judges whether such text can be played
 * from, and draws the puzzle for a round. The load at start-up and the verdict on raw bytes both
 * go through read_library, so they accept the same files. The used marks inside the entries carry
 * the state from one draw to the next, so a caller has to keep passing the same library.
 */
#include "puzzle_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quibblo {

int library_count(std::string_view first_line) {
    return std::min(stated_count(first_line), library_entries_max);
}

std::optional<PuzzleLibrary> read_library(console::TextFile& file) {
    // No count line at all gives nullopt, whereas a count of 0 gives a library without entries.
    if (file.at_end()) {
        return std::nullopt;
    }
    const int count = library_count(file.read_line());
    PuzzleLibrary library;
    library.entries.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        LibraryEntry entry;
        // The phrase line comes first, then the category; the end is checked before each, so a
        // file cut between the two yields no library at all.
        for (std::string* line : {&entry.phrase, &entry.category}) {
            if (file.at_end()) {
                return std::nullopt;
            }
            *line = file.read_line();
        }
        library.entries.push_back(std::move(entry));
    }
    return library;
}

PuzzleLibrary load_library(console::Console& console) {
    console::TextFile file = console.open_text("Puzzles.txt");
    std::optional<PuzzleLibrary> library = read_library(file);
    if (!library) {
        console.fatal("Input past end in Puzzles.txt: fewer puzzles than its count");
    }
    return std::move(*library);
}

std::string library_count_text(console::Console& console) {
    return console.open_text("PUZZLES.TXT").read_line();
}

bool fits_board(const LibraryEntry& entry) {
    return playable(entry.phrase, entry.category);
}

LibraryVerdict judge_library(std::string_view bytes) {
    console::TextFile file{std::string(bytes)};
    if (file.at_end()) {
        return {LibraryFault::empty,
                "the file is empty: LEXORAMA stops at once, as it needs a count line first"};
    }
    // Read from a second TextFile over the same bytes, because read_library must find the count
    // line still unread in file.
    const std::string first_line = console::TextFile{std::string(bytes)}.read_line();
    const std::optional<PuzzleLibrary> library = read_library(file);
    if (!library) {
        return {LibraryFault::short_of_count,
                "the file ends before the " + std::to_string(library_count(first_line)) +
                    " puzzles its count line calls for: LEXORAMA stops at its start"};
    }
    // A first line such as "ABC" counts as 0, so the read above succeeds without entries; testing
    // for a digit here keeps it apart from a real count of 0.
    const std::size_t digit = first_line.find_first_not_of(' ');
    if (digit == std::string::npos ||
        !std::isdigit(static_cast<unsigned char>(first_line[digit]))) {
        return {LibraryFault::no_count, "its first line, \"" + first_line +
                                            "\", is not the count of puzzles: LEXORAMA loads none"};
    }
    // none_of is true for an empty range, so a count of 0 lands here too and the message tells the
    // two cases apart.
    if (std::none_of(library->entries.begin(), library->entries.end(), fits_board)) {
        return {LibraryFault::nothing_playable,
                library->entries.empty()
                    ? "its count line says 0 puzzles: LEXORAMA has none to play"
                    : "none of the " + std::to_string(library->entries.size()) +
                          " puzzles LEXORAMA loads can be played"};
    }
    return {};
}

int random_pick(float random, int n) {
    // Kept within 1..n whatever a random tape holds.
    const float whole = std::floor(random * static_cast<float>(n));
    // With n = 4, 0.5 gives 2 and so returns 3; a tape value of 1.0 gives 4, is clamped to 3 and
    // returns 4.
    return static_cast<int>(std::clamp(whole, 0.0f, static_cast<float>(n - 1))) + 1;
}

std::optional<std::size_t> choose_puzzle(PuzzleLibrary& library, const RandomSource& random) {
    auto fresh = [](const LibraryEntry& entry) { return fits_board(entry) && !entry.used; };
    // Must come before the draw, whose loop ends only on a playable entry.
    if (std::none_of(library.entries.begin(), library.entries.end(), fits_board)) {
        return std::nullopt;
    }
    // Clearing the marks guarantees the loop an entry to find; with a single playable puzzle, that
    // one comes up every round.
    if (std::none_of(library.entries.begin(), library.entries.end(), fresh)) {
        for (LibraryEntry& entry : library.entries) {
            entry.used = false;
        }
    }
    const int count = static_cast<int>(library.entries.size());
    while (true) {
        // Each miss takes another number from random, so the numbers used per round vary with the
        // entries already played.
        const auto index = static_cast<std::size_t>(random_pick(random(), count) - 1);
        if (fresh(library.entries[index])) {
            library.entries[index].used = true;
            return index;
        }
    }
}

}  // namespace quibblo
