/*
 * Answers questions about a list of puzzles: which phrases are there twice, which puzzles break a
 * rule or are not loaded, and where a text occurs. Phrases are compared by their search_text.
 * first_with_phrase does the comparing for whole lists, and puzzle_statuses and duplicate_groups
 * build on it, while find_puzzle and same_phrase go through the puzzles one by one. Nothing is
 * remembered between calls, and the indices returned count from 0 and hold only until the list
 * changes.
 */
#include "library_checks.h"

#include "phrase_breaking.h"

#include <algorithm>
#include <compare>
#include <functional>

namespace puzlmakr {

std::vector<std::size_t> first_with_phrase(const std::vector<Puzzle>& puzzles) {
    std::vector<std::string> texts(puzzles.size());
    // Sorted once by the texts' hashes, then by place, the puzzles of a
    // phrase come together, its first in front.
    struct Entry {
        // hash must stay in front of index: the defaulted comparison goes by the order of the
        // members.
        std::size_t hash;
        std::size_t index;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries(puzzles.size());
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        texts[k] = search_text(puzzles[k].phrase);
        entries[k] = {std::hash<std::string>{}(texts[k]), k};
    }
    std::sort(entries.begin(), entries.end());
    std::vector<std::size_t> firsts(puzzles.size());
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(
            run, entries.end(), [run](const Entry& entry) { return entry.hash != run->hash; });
        // Different phrases of one hash, seldom more than one, apart.
        for (auto at = run; at != end; ++at) {
            // The range includes at itself, so a match is always found, and the lowest index comes
            // first. If puzzles 2, 5 and 7 share a hash and 5 has another text, the firsts are 2,
            // 5 and 2.
            const auto first = std::find_if(run, at + 1, [&](const Entry& entry) {
                return texts[entry.index] == texts[at->index];
            });
            firsts[at->index] = first->index;
        }
        run = end;
    }
    return firsts;
}

std::vector<PuzzleStatus> puzzle_statuses(const std::vector<Puzzle>& puzzles) {
    std::vector<PuzzleStatus> statuses(puzzles.size());
    const std::vector<std::size_t> firsts = first_with_phrase(puzzles);
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        statuses[k].breaks = quibblo::rule_breaks(puzzles[k].phrase, puzzles[k].category);
        statuses[k].loaded = k < static_cast<std::size_t>(quibblo::library_entries_max);
        const std::size_t first = firsts[k];
        if (first != k) {
            statuses[k].same_as = first;
            // The first of a group gets the second as its same_as and keeps it. With one phrase at
            // 3, 8 and 12, 8 and 12 point at 3, and 3 points at 8.
            if (!statuses[first].same_as) {
                statuses[first].same_as = k;
            }
        }
    }
    return statuses;
}

std::vector<std::vector<std::size_t>> duplicate_groups(const std::vector<Puzzle>& puzzles) {
    // Each phrase's puzzles, in the order of their first.
    std::vector<std::vector<std::size_t>> by_first(puzzles.size());
    const std::vector<std::size_t> firsts = first_with_phrase(puzzles);
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        by_first[firsts[k]].push_back(k);
    }
    std::vector<std::vector<std::size_t>> groups;
    for (std::vector<std::size_t>& group : by_first) {
        if (group.size() > 1) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

std::optional<std::size_t> find_puzzle(const std::vector<Puzzle>& puzzles, std::string_view text,
                                       std::size_t from) {
    const std::string wanted = search_text(text);
    // An empty text would be found in every puzzle, and an empty list has nothing to search and
    // would make the remainder below divide by zero.
    if (wanted.empty() || puzzles.empty()) {
        return std::nullopt;
    }
    // Starts after from and comes to it last: with 5 puzzles and from 3 the order is 4, 0, 1, 2,
    // 3.
    for (std::size_t step = 1; step <= puzzles.size(); ++step) {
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
    // board_phrase's refusal goes before a rule break, and only the first break is told. The
    // puzzle is returned even when refused, so callers have to look at refusal.
    if (result.refusal.empty() && !breaks.empty()) {
        result.refusal = breaks.front().text;
    }
    return result;
}

std::optional<std::size_t> same_phrase(const std::vector<Puzzle>& puzzles, std::string_view phrase,
                                       std::optional<std::size_t> except) {
    const std::string wanted = search_text(phrase);
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        // An empty except equals no index, so then no puzzle is skipped.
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
