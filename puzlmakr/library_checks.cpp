/*
 * Judges puzzles against the game's rules and against one another. Phrases are compared through
 * search_text, so case, blanks and the places of the line breaks make no difference, and every
 * place returned is an index into the vector passed in. new_puzzle joins the phrase breaking and
 * the rule check into one answer for a puzzle being typed, while the other functions work on a
 * library already read.
 */
#include "library_checks.h"

#include "phrase_breaking.h"

#include <algorithm>
#include <map>

namespace puzlmakr {

std::vector<PuzzleStatus> puzzle_statuses(const std::vector<Puzzle>& puzzles) {
    std::vector<PuzzleStatus> statuses(puzzles.size());
    std::map<std::string, std::size_t> first_with;
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        statuses[k].breaks = quibblo::rule_breaks(puzzles[k].phrase, puzzles[k].category);
        statuses[k].loaded = k < static_cast<std::size_t>(quibblo::library_entries_max);
        // emplace leaves an existing entry alone, so the map holds the lowest place of a phrase.
        first_with.emplace(search_text(puzzles[k].phrase), k);
    }
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        const std::size_t first = first_with.at(search_text(puzzles[k].phrase));
        if (first != k) {
            statuses[k].same_as = first;
            // The first puzzle points at its next double and the later ones point back at the
            // first: the same phrase at 2, 5 and 9 gives same_as 5, 2 and 2.
            if (!statuses[first].same_as) {
                statuses[first].same_as = k;
            }
        }
    }
    return statuses;
}

std::vector<std::vector<std::size_t>> duplicate_groups(const std::vector<Puzzle>& puzzles) {
    std::map<std::string, std::vector<std::size_t>> by_phrase;
    std::vector<std::string> order;
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        std::vector<std::size_t>& group = by_phrase[search_text(puzzles[k].phrase)];
        // True just when a phrase's second puzzle arrives, so a repeated phrase is noted once and
        // a single one not at all.
        if (group.size() == 1) {
            order.push_back(search_text(puzzles[k].phrase));
        }
        group.push_back(k);
    }
    std::vector<std::vector<std::size_t>> groups;
    for (const std::string& phrase : order) {
        groups.push_back(by_phrase.at(phrase));
    }
    // The groups were gathered in the order of their second puzzles: {1, 2} comes before {0, 3}.
    // Sorting puts them in the order of their first.
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::optional<std::size_t> find_puzzle(const std::vector<Puzzle>& puzzles, std::string_view text,
                                       std::size_t from) {
    const std::string wanted = search_text(text);
    // Blanks alone come down to an empty text, which would be found in any puzzle.
    if (wanted.empty() || puzzles.empty()) {
        return std::nullopt;
    }
    for (std::size_t step = 1; step <= puzzles.size(); ++step) {
        // With 5 puzzles and from at 3, the order is 4, 0, 1, 2, 3.
        const std::size_t k = (from + step) % puzzles.size();
        if (search_text(puzzles[k].phrase).find(wanted) != std::string::npos ||
            search_text(puzzles[k].category).find(wanted) != std::string::npos) {
            return k;
        }
    }
    return std::nullopt;
}

NewPuzzle new_puzzle(std::string_view typed_phrase, std::string_view typed_category) {
    const BoardPhrase phrase = board_phrase(typed_phrase);
    NewPuzzle result{{phrase.phrase, tidy_category(typed_category), ""}, phrase.refusal};
    const std::vector<quibblo::RuleBreak> breaks =
        quibblo::rule_breaks(result.puzzle.phrase, result.puzzle.category);
    // A refusal from the phrase breaking comes first, as it tells more closely what is wrong with
    // the typed text.
    if (result.refusal.empty() && !breaks.empty()) {
        result.refusal = breaks.front().text;
    }
    return result;
}

std::optional<std::size_t> same_phrase(const std::vector<Puzzle>& puzzles, std::string_view phrase,
                                       std::optional<std::size_t> except) {
    const std::string wanted = search_text(phrase);
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        // Without a value, except differs from every k and no puzzle is passed over.
        if (k != except && search_text(puzzles[k].phrase) == wanted) {
            return k;
        }
    }
    return std::nullopt;
}

std::string status_text(const PuzzleStatus& status) {
    std::string text;
    for (const quibblo::RuleBreak& rule_break : status.breaks) {
        text += (text.empty() ? "" : ", ") + rule_break.text;
    }
    if (!status.loaded) {
        text += std::string(text.empty() ? "" : ", ") + "beyond 400: LEXORAMA does not load it";
    }
    return text;
}

}  // namespace puzlmakr
