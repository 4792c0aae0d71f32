/*
 * Turns typed words into board lines, and texts into a form for comparing. board_phrase splits the
 * text with words_of, lays it out by the typed breaks or with filled_lines, and then has the
 * game's own rules judge the result. The first objection becomes the refusal.
 */
#include "phrase_breaking.h"

#include "puzzle_rules.h"

#include <vector>

namespace puzlmakr {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (blank(c)) {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += upper(c);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            text += separator;
        }
        text += parts[k];
    }
    return text;
}

// board_phrase judges the phrase with an empty category, so breaks of the two category rules say
// nothing about it and are passed over.
bool phrase_rule(quibblo::Rule rule) {
    return rule != quibblo::Rule::category_given && rule != quibblo::Rule::category_length;
}

// Puts each word on the current line while it fits with its blank. "A ROLLING STONE GATHERS" with
// lines of 14: A and ROLLING take 9, STONE would make 15 and starts a new line, and GATHERS brings
// that to 13, giving "A ROLLING*STONE GATHERS". Words must be nonempty and no longer than a line,
// as only the joins are checked here.
std::string filled_lines(const std::vector<std::string>& words) {
    std::string phrase;
    std::size_t line_length = 0;
    for (const std::string& word : words) {
        if (line_length == 0) {
            line_length = word.size();
        } else if (line_length + 1 + word.size() <= quibblo::board_line_length_max) {
            phrase += ' ';
            line_length += 1 + word.size();
        } else {
            phrase += quibblo::line_break;
            line_length = word.size();
        }
        phrase += word;
    }
    return phrase;
}

}  // namespace

BoardPhrase board_phrase(std::string_view typed) {
    BoardPhrase result;
    if (typed.find(quibblo::line_break) != std::string_view::npos) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = typed.find(quibblo::line_break, start);
            // For the last piece end is npos; the huge length is cut to what is left. Two breaks
            // in a row give an empty line, kept for the rules to judge.
            lines.push_back(joined(words_of(typed.substr(start, end - start)), ' '));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        result.phrase = joined(lines, quibblo::line_break);
    } else {
        const std::vector<std::string> words = words_of(typed);
        if (words.empty()) {
            result.refusal = "there is no phrase";
            return result;
        }
        for (const std::string& word : words) {
            if (word.size() > quibblo::board_line_length_max) {
                result.refusal = word + " has " + std::to_string(word.size()) +
                                 " characters; a line holds " +
                                 std::to_string(quibblo::board_line_length_max);
                return result;
            }
        }
        result.phrase = filled_lines(words);
    }
    for (const quibblo::RuleBreak& rule_break : quibblo::rule_breaks(result.phrase, "")) {
        if (phrase_rule(rule_break.rule)) {
            result.refusal = rule_break.text;
            break;
        }
    }
    return result;
}

std::string tidy_category(std::string_view typed) {
    const std::size_t start = typed.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = typed.find_last_not_of(" \t");
    return std::string(typed.substr(start, end - start + 1));
}

std::string search_text(std::string_view text) {
    std::string words;
    words.reserve(text.size());
    bool between = false;  // blanks after a word
    for (const char c : text) {
        if (blank(c) || c == quibblo::line_break) {
            // A blank is only noted here and written before the next word, so none lands at either
            // end: " the*cat " becomes "THE CAT".
            between = !words.empty();
        } else {
            if (between) {
                words += ' ';
                between = false;
            }
            words += upper(c);
        }
    }
    return words;
}

}  // namespace puzlmakr
