/*
 * Takes one puzzle through three steps on a single screen: the phrase, the category, then a look
 * at the board with the question whether to keep it. edit_puzzle has draw_form put up the fixed
 * parts once, lets ask_phrase repeat until board_phrase accepts the text, and repeats the category
 * until new_puzzle accepts both. The texts typed so far stay in edit_puzzle's own variables, so a
 * puzzle sent back for changes returns with them in the fields. The library is only read here; the
 * caller gets the finished puzzle or nothing.
 */
#include "entry_form.h"

#include "board_preview.h"
#include "library_checks.h"
#include "line_editor.h"
#include "phrase_breaking.h"
#include "text_screen.h"

#include <algorithm>
#include <map>
#include <string>

namespace puzlmakr {

namespace {

constexpr int label_column = inner_left_column + 2;
constexpr int field_column = label_column + 10;
// Stops two columns short of the inner right edge, as the labels start two columns in; this works
// out at inner_width - 14.
constexpr int field_width = inner_left_column + inner_width - 2 - field_column;
constexpr int phrase_row = 6;
constexpr int board_lines_row = 7;
constexpr int category_row = 9;
constexpr int in_use_row = 10;
constexpr int board_label_row = 12;
constexpr int board_row = 14;

// The last number caps what can be typed. It lies well above what the form allows (200 against 3
// lines of 14, 80 against 38), so a text that is too long is refused with a reason instead of
// being stopped at the limit.
constexpr Field phrase_field{phrase_row, field_column, field_width, 200};
constexpr Field category_field{category_row, field_column, field_width, 80};

void write_line(console::Console& console, int row, int ink, std::string_view text) {
    console.color(ink, colour::black);
    write_at(console, row, label_column, fitted(text, inner_width - 4));
}

// The categories of the library, the most used first.
std::string categories_in_use(const std::vector<Puzzle>& puzzles) {
    // Counted by exact spelling: "Place" and "PLACE" are two categories here.
    std::map<std::string, int> uses;
    for (const Puzzle& puzzle : puzzles) {
        if (!puzzle.category.empty()) {
            ++uses[puzzle.category];
        }
    }
    std::vector<std::pair<std::string, int>> sorted(uses.begin(), uses.end());
    // The map hands the categories over in alphabetical order, and the stable sort keeps that
    // order among equal counts: Event 3, Phrase 3, Place 5 gives "In use: Place, Event, Phrase".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "In use:";
    for (const auto& [category, count] : sorted) {
        text += " " + category + ",";
    }
    if (text.back() == ',') {
        text.pop_back();
    }
    return sorted.empty() ? "" : text;
}

// Leaves board_lines_row out, since ask_phrase fills it once a phrase is accepted.
void draw_form(console::Console& console, std::string_view title,
               const std::vector<Puzzle>& puzzles) {
    draw_frame(console, title);
    write_line(console, 4, colour::light_cyan,
               "Type words: the board's lines break by themselves, or where you type *.");
    write_line(console, 5, colour::light_grey,
               "At most 3 lines of 14 on the board; a category of 1 to 38 characters.");
    console.color(colour::white, colour::black);
    write_at(console, phrase_row, label_column, "Phrase");
    write_at(console, category_row, label_column, "Category");
    write_line(console, in_use_row, colour::light_grey, categories_in_use(puzzles));
    draw_rule(console, board_label_row - 1);
}

void show_typing_help(console::Console& console) {
    show_help(console,
              " Type, then ENTER.   \x1B \x1A Home End move in the line   Backspace Del take out",
              " ESC empties the line; ESC on an empty line drops the puzzle");
}

// The phrase typed until it makes board lines; nothing when dropped.
std::optional<std::string> ask_phrase(console::Console& console, std::string typed) {
    while (true) {
        const std::optional<std::string> answer = edit_line(console, phrase_field, typed);
        if (!answer) {
            return std::nullopt;
        }
        // Kept even when refused, so that the next round offers the same text for correction.
        typed = *answer;
        const BoardPhrase phrase = board_phrase(typed);
        if (phrase.refusal.empty()) {
            write_line(console, board_lines_row, colour::light_green,
                       "On the board: " + phrase.phrase);
            show_notice(console, "");
            // The caller gets the phrase with its breaks, not the text as typed. If it contains a
            // "*" and is edited again, board_phrase keeps those breaks and does not spread the
            // words afresh.
            return phrase.phrase;
        }
        // The row may still show the lines accepted in an earlier round, which must not stand
        // beside a refusal.
        write_line(console, board_lines_row, colour::light_grey, "");
        show_notice(console, "Not a puzzle: " + phrase.refusal + ".", true);
        console.beep();
    }
}

}  // namespace

std::optional<Puzzle> edit_puzzle(console::Console& console, std::string_view title,
                                  const Puzzle& start, const std::vector<Puzzle>& puzzles,
                                  std::optional<std::size_t> index) {
    draw_form(console, title, puzzles);
    std::string phrase_typed = start.phrase;
    std::string category_typed = start.category;
    while (true) {
        show_typing_help(console);
        const std::optional<std::string> phrase = ask_phrase(console, phrase_typed);
        if (!phrase) {
            return std::nullopt;
        }
        phrase_typed = *phrase;
        std::optional<NewPuzzle> made;
        // A refusal repeats the category field alone, with the typed text still in it. Giving up
        // here drops the whole puzzle, including the phrase already accepted.
        while (!made) {
            const std::optional<std::string> category =
                edit_line(console, category_field, category_typed);
            if (!category) {
                return std::nullopt;
            }
            category_typed = *category;
            NewPuzzle candidate = new_puzzle(phrase_typed, category_typed);
            if (candidate.refusal.empty()) {
                made = std::move(candidate);
            } else {
                show_notice(console, "Not a puzzle: " + candidate.refusal + ".", true);
                console.beep();
            }
        }
        console.color(colour::light_cyan, colour::black);
        write_at(console, board_label_row, label_column, "LEXORAMA's board:");
        draw_board_preview(console, board_row, made->puzzle);
        // The index keeps a puzzle that is being changed from being reported as its own double. A
        // double does not forbid keeping the puzzle, it just changes the question. Places count
        // from 0 and the message from 1, so place 4 is shown as puzzle 5.
        const std::optional<std::size_t> same = same_phrase(puzzles, made->puzzle.phrase, index);
        show_notice(console,
                    same ? "Puzzle " + std::to_string(*same + 1) +
                               " has the same phrase. Keep this one too?"
                         : "Keep this puzzle?",
                    same.has_value());
        show_help(console, " ENTER keeps the puzzle   E changes it   ESC drops it", "");
        while (true) {
            const char key = upper_key(console.wait_key());
            if (key == key_enter || key == 'Y') {
                // new_puzzle leaves the original bytes empty, so library_bytes writes this entry's
                // two lines afresh, even if the texts are what they were before.
                return made->puzzle;
            }
            if (key == key_escape || key == 'N') {
                return std::nullopt;
            }
            // The break leaves just the key loop; the outer loop then asks for phrase and category
            // again. Keys without a meaning here fall through and the wait goes on.
            if (key == 'E') {
                show_notice(console, "");
                break;
            }
        }
    }
}

}  // namespace puzlmakr
