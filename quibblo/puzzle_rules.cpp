/*
 * Checks a puzzle against the limits of the board and collects a readable message for each broken
 * rule. The phrase is first split into board lines, then lines, letters and category are tested
 * independently, so one call can report several faults. A puzzle is playable exactly when the list
 * comes back empty.
 */
#include "puzzle_rules.h"

#include <console/number_format.h>

#include <algorithm>
#include <climits>

namespace quibblo {

namespace {

// "AB*CD" gives "AB" and "CD"; "AB*" gives "AB" and an empty line, and an empty phrase gives one
// empty line. The results are views into the phrase and must not outlive its text.
std::vector<std::string_view> board_lines(std::string_view phrase) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = phrase.find(line_break);
        lines.push_back(phrase.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        phrase.remove_prefix(end + 1);
    }
}

}  // namespace

std::vector<RuleBreak> rule_breaks(std::string_view phrase, std::string_view category) {
    std::vector<RuleBreak> breaks;
    const std::vector<std::string_view> lines = board_lines(phrase);
    if (lines.size() > board_lines_max) {
        breaks.push_back({Rule::board_lines, "the phrase has " + std::to_string(lines.size()) +
                                                 " lines; at most " +
                                                 std::to_string(board_lines_max) + " fit"});
    }
    // Runs even when there are too many lines, so a fourth line is also checked for its length.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A phrase of one line is not numbered in the messages; otherwise lines count from 1.
        const std::string name = lines.size() == 1 ? "the phrase" : "line " + std::to_string(k + 1);
        if (lines[k].empty()) {
            breaks.push_back({Rule::empty_line, name + " is empty"});
        } else if (lines[k].size() > board_line_length_max) {
            breaks.push_back({Rule::line_length, name + " has " + std::to_string(lines[k].size()) +
                                                     " characters; at most " +
                                                     std::to_string(board_line_length_max) +
                                                     " fit"});
        }
    }
    // Called letters are compared as capitals. Only a to z are refused here, so digits, blanks and
    // punctuation pass.
    if (std::any_of(phrase.begin(), phrase.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        breaks.push_back({Rule::capitals, "small letters can never be called"});
    }
    // An empty category breaks this one rule only; the length is tested just for a category that
    // is there.
    if (category.empty()) {
        breaks.push_back({Rule::category_given, "no category"});
    } else if (category.size() > category_length_max) {
        breaks.push_back({Rule::category_length, "the category has " +
                                                     std::to_string(category.size()) +
                                                     " characters; at most " +
                                                     std::to_string(category_length_max) + " fit"});
    }
    return breaks;
}

bool playable(std::string_view phrase, std::string_view category) {
    return rule_breaks(phrase, category).empty();
}

int stated_count(std::string_view first_line) {
    const float value = console::number_value(first_line);
    // Written as a negation so that a NaN also ends up as 0, like fractions below 1 and negative
    // numbers.
    if (!(value >= 1)) {
        return 0;
    }
    // The cap is tested before the cast, because converting a float outside the range of int is
    // undefined. Within it the fraction is dropped: 3.7 gives 3.
    return value >= static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(value);
}

}  // namespace quibblo
