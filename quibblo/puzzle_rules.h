// The rules a puzzle keeps so that LEXORAMA can play it, in one place for the
// game's library loader and the puzzle maker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quibblo {

inline constexpr int library_entries_max = 400;
inline constexpr std::size_t board_lines_max = 3;
inline constexpr std::size_t board_line_length_max = 14;
inline constexpr std::size_t category_length_max = 38;
// Where the board starts a new line of the phrase.
inline constexpr char line_break = '*';

enum class Rule {
    board_lines,      // at most 3 lines
    empty_line,       // every line of at least 1 character
    line_length,      // and at most 14
    capitals,         // no small letter, which could never be called
    category_given,   // a category of at least 1 character
    category_length,  // at most 38
};

struct RuleBreak {
    Rule rule;
    std::string text;  // "line 2 has 15 characters; at most 14 fit"
};

// Every rule the entry breaks; none for a playable one.
std::vector<RuleBreak> rule_breaks(std::string_view phrase, std::string_view category);

bool playable(std::string_view phrase, std::string_view category);

// The number at the start of a library's first line: blanks skipped, the
// leading number taken, 0 when there is none. Uncut: the game loads at most
// 400 of them.
int stated_count(std::string_view first_line);

}  // namespace quibblo
