// What the maker tells about the puzzles of a library: which LEXORAMA would
// never play and why, which it does not load, which are there twice, and
// where a text is found.
#pragma once

#include "library_file.h"
#include "puzzle_rules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzlmakr {

struct PuzzleStatus {
    std::vector<quibblo::RuleBreak> breaks;  // the rules of the game it breaks
    bool loaded = true;                      // among the 400 that LEXORAMA loads
    // The first other puzzle with the same phrase, if any.
    std::optional<std::size_t> same_as;

    bool played() const { return breaks.empty() && loaded; }
};

// For each puzzle, the first with the same phrase (blanks, breaks and case
// aside): itself when it is the first.
std::vector<std::size_t> first_with_phrase(const std::vector<Puzzle>& puzzles);

std::vector<PuzzleStatus> puzzle_statuses(const std::vector<Puzzle>& puzzles);

// The puzzles whose phrases are the same as another's (blanks, breaks and
// case aside), in groups, each in order.
std::vector<std::vector<std::size_t>> duplicate_groups(const std::vector<Puzzle>& puzzles);

// The first puzzle after the one at from (wrapping round, from itself last)
// whose phrase or category holds the text, blanks, breaks and case aside.
std::optional<std::size_t> find_puzzle(const std::vector<Puzzle>& puzzles, std::string_view text,
                                       std::size_t from);

struct NewPuzzle {
    Puzzle puzzle;
    std::string refusal;  // why it cannot be played; empty when it can
};

// The puzzle of a phrase typed as words (or with "*" breaks) and a category.
NewPuzzle new_puzzle(std::string_view typed_phrase, std::string_view typed_category);

// A puzzle other than the one at except with the same phrase, if any.
std::optional<std::size_t> same_phrase(const std::vector<Puzzle>& puzzles, std::string_view phrase,
                                       std::optional<std::size_t> except = std::nullopt);

// One line on what keeps the puzzle from being played; empty when it is.
std::string status_text(const PuzzleStatus& status);

}  // namespace puzlmakr
