/*
 * Draws the puzzle list from a MakerState that it only reads. state.shown lists library indices,
 * while state.selected and state.first_on_page count positions in shown, so the page goes through
 * shown to reach a puzzle and its status. draw_browse draws the frame and then calls the parts, of
 * which draw_counts and draw_page can also be called alone and so write all their rows again.
 * state.statuses must match state.library.puzzles index for index.
 */
#include "browse_screen.h"

#include "text_screen.h"

#include <algorithm>
#include <string>

namespace puzlmakr {

namespace {

constexpr int library_row = 4;
constexpr int counts_row = 5;
constexpr int upper_rule_row = 6;
constexpr int heads_row = 7;
constexpr int first_page_row = 8;
constexpr int lower_rule_row = first_page_row + page_length;

constexpr int mark_column = inner_left_column + 1;
constexpr int number_column = mark_column + 2;
constexpr int number_width = 4;
constexpr int phrase_column = number_column + number_width + 1;
constexpr int phrase_width = 44;  // 3 lines of 14 and their 2 breaks
constexpr int category_column = phrase_column + phrase_width + 1;
// Counted from inner_left_column, the phrase starts at 8 and the category at 53, which leaves the
// category inner_width - 54 columns and one blank column at the right edge.
constexpr int category_width = inner_left_column + inner_width - 1 - category_column;

constexpr char never_played_mark = '!';
constexpr char not_loaded_mark = '\xB0';  // light shade
constexpr char twice_mark = '=';

std::string right_aligned(const std::string& text, int width) {
    const auto room = static_cast<std::size_t>(width);
    return text.size() >= room ? text : std::string(room - text.size(), ' ') + text;
}

void draw_entry(console::Console& console, const MakerState& state, int row, std::size_t position) {
    // position is a place in the list, index a place in the library. If shown is {4, 17}, position
    // 1 is puzzle 17, drawn as number 18.
    const std::size_t index = state.shown[position];
    const Puzzle& puzzle = state.library.puzzles[index];
    const PuzzleStatus& status = state.statuses[index];
    const bool selected = position == state.selected;
    const int paper = selected ? colour::cyan : colour::black;
    // Selection wins, since the bar has one ink for all its text; grey for a puzzle not loaded
    // comes next, then the normal colour.
    const auto ink = [&](int normal) {
        return selected ? colour::black : !status.loaded ? colour::dark_grey : normal;
    };
    // Blanking the whole row first carries the bar across the gaps and wipes an old mark, since a
    // puzzle with nothing to mark writes nothing in the mark column.
    console.color(colour::black, paper);
    write_at(console, row, inner_left_column, std::string(inner_width, ' '));
    // One column holds one mark, so the order is the priority: a puzzle with a rule break that is
    // also beyond the limit and there twice shows only "!".
    if (!status.breaks.empty()) {
        console.color(selected ? colour::black : colour::light_red, paper);
        write_at(console, row, mark_column, std::string(1, never_played_mark));
    } else if (!status.loaded) {
        console.color(ink(colour::dark_grey), paper);
        write_at(console, row, mark_column, std::string(1, not_loaded_mark));
    } else if (status.same_as) {
        console.color(selected ? colour::black : colour::light_magenta, paper);
        write_at(console, row, mark_column, std::string(1, twice_mark));
    }
    console.color(ink(colour::yellow), paper);
    write_at(console, row, number_column, right_aligned(std::to_string(index + 1), number_width));
    console.color(ink(colour::white), paper);
    write_at(console, row, phrase_column, fitted(puzzle.phrase, phrase_width));
    console.color(ink(colour::light_grey), paper);
    write_at(console, row, category_column, fitted(puzzle.category, category_width));
}

// The end of a text that is too long, after a "«".
std::string fitted_from_end(const std::string& text, int width) {
    // The floor of 1 keeps a negative width from turning into a huge size. With room 5, "abcdefgh"
    // becomes the mark and "efgh": substr starts at 8 - 5 + 1 = 4.
    const auto room = static_cast<std::size_t>(std::max(width, 1));
    return text.size() <= room ? text : '\xAE' + text.substr(text.size() - room + 1);
}

std::size_t count_if_status(const MakerState& state, bool (*test)(const PuzzleStatus&)) {
    return static_cast<std::size_t>(
        std::count_if(state.statuses.begin(), state.statuses.end(), test));
}

}  // namespace

void draw_counts(console::Console& console, const MakerState& state) {
    const bool is_new = state.place.path.empty();
    const std::string tag = is_new ? "   (new library: saving makes it)"
                            : state.place.copy_on_save()
                                ? "   (installed: saving writes a copy here)"
                                : "";
    const std::string path = (is_new ? state.place.save_path : state.place.path).string();
    // 2 columns of margin and the 9 characters of "Library: " come off, so a long path loses its
    // start and leaves room for the tag after it.
    const int path_width = inner_width - 2 - 9 - static_cast<int>(tag.size());
    console.color(colour::light_cyan, colour::black);
    write_at(console, library_row, inner_left_column + 1,
             fitted("Library: " + fitted_from_end(path, path_width) + tag, inner_width - 2));

    // The three counts cover the whole library, even when only doubles are listed, and they
    // overlap: one puzzle can be in all three. A pair with the same phrase adds 2 to twice, since
    // both carry same_as.
    const std::size_t never =
        count_if_status(state, [](const PuzzleStatus& s) { return !s.breaks.empty(); });
    const std::size_t unloaded =
        count_if_status(state, [](const PuzzleStatus& s) { return !s.loaded; });
    const std::size_t twice =
        count_if_status(state, [](const PuzzleStatus& s) { return s.same_as.has_value(); });
    const std::string counts = std::to_string(state.library.puzzles.size()) + " puzzles   " +
                               never_played_mark + " " + std::to_string(never) +
                               " never played   " + not_loaded_mark + " " +
                               std::to_string(unloaded) + " not loaded, past " +
                               std::to_string(quibblo::library_entries_max) + "   " + twice_mark +
                               " " + std::to_string(twice) + " twice";
    console.color(colour::white, colour::black);
    write_at(console, counts_row, inner_left_column + 1, fitted(counts, inner_width - 2));
    console.color(colour::yellow, colour::black);
    // An empty text still gives 15 blanks, the length of "unsaved changes", which wipe the words
    // once state.changed is false.
    write_at(console, title_row, inner_left_column + inner_width - 16,
             right_aligned(state.changed ? "unsaved changes" : "", 15));
}

void draw_page(console::Console& console, const MakerState& state) {
    console.color(colour::light_cyan, colour::black);
    std::string heads = std::string(number_column - inner_left_column, ' ') + " No.";
    // The subtraction is unsigned, so each heading must end before the next column: 3 blanks and "
    // No." make 7, leaving 1 blank before column 8.
    heads += std::string(phrase_column - inner_left_column - heads.size(), ' ') +
             (state.doubles_only ? "Phrases there twice" : "Phrase (* starts a board line)");
    heads += std::string(category_column - inner_left_column - heads.size(), ' ') + "Category";
    write_at(console, heads_row, inner_left_column, fitted(heads, inner_width));
    for (int k = 0; k < page_length; ++k) {
        const std::size_t position = state.first_on_page + static_cast<std::size_t>(k);
        const int row = first_page_row + k;
        if (position < state.shown.size()) {
            draw_entry(console, state, row, position);
            continue;
        }
        console.color(colour::light_grey, colour::black);
        const bool first_row_of_empty_list = state.shown.empty() && k == 0;
        write_at(console, row, inner_left_column,
                 fitted(!first_row_of_empty_list ? ""
                        : state.doubles_only     ? "   No phrase is there twice."
                                                 : "   No puzzles yet: press A to add one.",
                        inner_width));
    }
    draw_rule(console, lower_rule_row);
    if (!state.shown.empty()) {
        // With first_on_page 13 and 20 puzzles shown, min(26, 20) gives "14-20 of 20". The range
        // goes over the rule, which therefore has to be drawn first.
        const std::size_t last = std::min(state.first_on_page + page_length, state.shown.size());
        const std::string range = " " + std::to_string(state.first_on_page + 1) + "-" +
                                  std::to_string(last) + " of " +
                                  std::to_string(state.shown.size()) + " ";
        write_at(console, lower_rule_row,
                 inner_left_column + inner_width - 2 - static_cast<int>(range.size()), range);
    }
}

void show_browse_help(console::Console& console, const MakerState& state, bool moving) {
    if (moving) {
        show_help(console, " \x18 \x19 move the puzzle   ENTER puts it there   ESC puts it back",
                  "");
    } else if (state.doubles_only) {
        show_help(console,
                  " \x18 \x19 PgUp PgDn Home End choose   ENTER edit   D delete   ESC all puzzles",
                  "");
    } else {
        show_help(console,
                  " \x18 \x19 PgUp PgDn Home End choose   ENTER edit   A add   D delete   M move",
                  " F find   N find next   T phrases there twice   S save   ESC leave");
    }
}

void draw_browse(console::Console& console, const MakerState& state) {
    draw_frame(console, "PUZLMAKR \xFA the puzzle maker of LEXORAMA");
    draw_counts(console, state);
    draw_rule(console, upper_rule_row);
    draw_page(console, state);
    show_browse_help(console, state, false);
}

}  // namespace puzlmakr
