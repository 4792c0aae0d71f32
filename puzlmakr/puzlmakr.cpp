/*
 * Runs the maker's list screen: run loads a library, then turns each key into a change of one
 * MakerState and draws the result. Commands that change the puzzles have refresh rebuild the
 * statuses and shown indices, and select brings the selection and the page back into range. save
 * compares the file's stamp under a lock before writing and hands a mismatch to resolve_change.
 * After a Y, may_leave lets the maker end only when save reports success.
 */
#include "puzlmakr.h"

#include "browse_screen.h"
#include "commands.h"
#include "entry_form.h"
#include "library_lock.h"
#include "line_editor.h"
#include "maker_state.h"
#include "text_screen.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace puzlmakr {

namespace {

// Rebuilds what is derived from library.puzzles. Both statuses and shown go by index, so they are
// stale after any insertion, removal or swap until this has run. The page is not adjusted here; a
// call of select does that.
void refresh(MakerState& state) {
    state.statuses = puzzle_statuses(state.library.puzzles);
    state.shown.clear();
    if (state.doubles_only) {
        // The copies of a phrase stay next to each other, so the indices need not ascend: groups
        // {0, 5} and {2, 3} are listed as 0, 5, 2, 3.
        for (const std::vector<std::size_t>& group : duplicate_groups(state.library.puzzles)) {
            state.shown.insert(state.shown.end(), group.begin(), group.end());
        }
    } else {
        for (std::size_t k = 0; k < state.library.puzzles.size(); ++k) {
            state.shown.push_back(k);
        }
    }
    // The selection keeps its place unless the list became shorter. An empty list is taken apart
    // because size() - 1 would wrap to a huge number.
    state.selected = std::min(state.selected, state.shown.empty() ? 0 : state.shown.size() - 1);
}

// Moves the selection, turning the page when it leaves it.
void select(MakerState& state, std::size_t position) {
    // Callers may pass a place past the end; it becomes the last one, or 0 in an empty list.
    state.selected = std::min(position, state.shown.empty() ? 0 : state.shown.size() - 1);
    if (state.selected < state.first_on_page) {
        state.first_on_page = state.selected;
    } else if (state.selected >= state.first_on_page + page_length) {
        // Scrolls just far enough to make the selection the last row. With a page of 10, going to
        // 12 while 0 is on top gives 12 + 1 - 10 = 3, so the page shows 3 to 12.
        state.first_on_page = state.selected + 1 - page_length;
    }
}

void select_puzzle(MakerState& state, std::size_t index) {
    // Turns an index in the library into a place in the list. An index that is not shown gives the
    // end, which select clamps to the last place.
    const auto found = std::find(state.shown.begin(), state.shown.end(), index);
    select(state, static_cast<std::size_t>(found - state.shown.begin()));
}

void show_selected_status(console::Console& console, const MakerState& state) {
    if (state.shown.empty()) {
        show_notice(console, "");
        return;
    }
    const std::size_t index = state.shown[state.selected];
    const PuzzleStatus& status = state.statuses[index];
    std::string text = status_text(status);
    if (status.same_as) {
        // Indices count from 0, the numbers on the screen from 1. A duplicate is mentioned but
        // does not count against played(), so on its own it leaves the last argument of
        // show_notice false.
        text += (text.empty() ? "" : "; ") + std::string("the same phrase as puzzle ") +
                std::to_string(*status.same_as + 1);
    }
    show_notice(console, text.empty() ? "" : std::to_string(index + 1) + ": " + text,
                !status.played());
}

void changed(MakerState& state) {
    state.changed = true;
    refresh(state);
}

void add_puzzle(console::Console& console, MakerState& state) {
    // There is no index to pass, since the new puzzle is not in the library yet.
    const std::optional<Puzzle> made =
        edit_puzzle(console, "Add a puzzle", {}, state.library.puzzles, std::nullopt);
    if (made) {
        state.library.puzzles.push_back(*made);
        changed(state);
        select_puzzle(state, state.library.puzzles.size() - 1);
    }
}

void edit_selected(console::Console& console, MakerState& state) {
    // Going through shown finds the right puzzle in the list of doubles too, where a place is not
    // an index.
    const std::size_t index = state.shown[state.selected];
    Puzzle& puzzle = state.library.puzzles[index];
    const std::optional<Puzzle> made =
        edit_puzzle(console, "Change puzzle " + std::to_string(index + 1), puzzle,
                    state.library.puzzles, index);
    // When both texts are as before, the puzzle is left alone with its original bytes, and the
    // library does not count as changed.
    if (made && (made->phrase != puzzle.phrase || made->category != puzzle.category)) {
        puzzle = *made;
        changed(state);
    }
}

void delete_selected(console::Console& console, MakerState& state) {
    // The index is taken before the question and the erase; afterwards every later puzzle has
    // moved down by one, and changed renumbers the list.
    const std::size_t index = state.shown[state.selected];
    if (ask_yes_no(console, "Delete puzzle " + std::to_string(index + 1) + ", " +
                                state.library.puzzles[index].phrase + "?")) {
        state.library.puzzles.erase(state.library.puzzles.begin() +
                                    static_cast<std::ptrdiff_t>(index));
        changed(state);
    }
}

// Carries the selected puzzle up and down the list until ENTER puts it
// there or ESC puts it back.
void move_selected(console::Console& console, MakerState& state) {
    std::vector<Puzzle>& puzzles = state.library.puzzles;
    // The place in the list serves as the index of the puzzle here. That holds only while all
    // puzzles are shown in order, which is why run offers moving only outside the list of doubles.
    const std::size_t from = state.selected;
    std::size_t at = from;
    show_browse_help(console, state, true);
    show_notice(console, "Moving puzzle " + std::to_string(from + 1) + ".");
    while (true) {
        const std::string key = console.wait_key();
        const char scan = extended_scan(key);
        std::size_t to = at;
        if (scan == scan_up && at > 0) {
            to = at - 1;
        } else if (scan == scan_down && at + 1 < puzzles.size()) {
            to = at + 1;
        } else if (key[0] == key_enter || key[0] == key_escape) {
            if (key[0] == key_escape) {
                // Copied out first, because the erase destroys the element. Taking it out and
                // putting it in at from restores the old order, as the steps only shifted the
                // puzzles passed: A B C D with B carried down twice is A C D B, and comes back as
                // A B C D.
                const Puzzle moving = puzzles[at];
                puzzles.erase(puzzles.begin() + static_cast<std::ptrdiff_t>(at));
                puzzles.insert(puzzles.begin() + static_cast<std::ptrdiff_t>(from), moving);
                at = from;
            }
            // A puzzle put down where it started changes nothing, but the flag is not cleared
            // either, as earlier changes may still be unsaved.
            if (at != from) {
                state.changed = true;
            }
            refresh(state);
            select(state, at);
            return;
        }
        if (to != at) {
            // Each step swaps neighbours in the library itself, so the list shows the real order
            // on the way. The statuses belong to indices and must be made anew before the page is
            // drawn.
            std::swap(puzzles[at], puzzles[to]);
            at = to;
            refresh(state);
            select(state, at);
            draw_page(console, state);
            show_notice(console, "Moving puzzle " + std::to_string(from + 1) + ": now " +
                                     std::to_string(at + 1) + ".");
        }
    }
}

void find_next(console::Console& console, MakerState& state) {
    // The search starts after the selected puzzle, so pressing N again moves on to the next match,
    // and a single match is found again.
    const std::size_t from = state.shown.empty() ? 0 : state.shown[state.selected];
    if (const auto found = find_puzzle(state.library.puzzles, state.find_text, from)) {
        select_puzzle(state, *found);
        draw_page(console, state);
        show_notice(console, "Found \"" + state.find_text + "\" in puzzle " +
                                 std::to_string(*found + 1) + ".   N finds the next.");
    } else {
        show_notice(console, "\"" + state.find_text + "\" is in no puzzle.", true);
    }
}

void find(console::Console& console, MakerState& state) {
    show_help(console, " Type the text to find in the phrases and categories, then ENTER",
              " ESC empties the line; ESC on an empty line goes back");
    show_notice(console, "Find:");
    const std::optional<std::string> text = edit_line(
        console, {notice_row, inner_left_column + 7, inner_width - 9, 60}, state.find_text);
    show_browse_help(console, state, false);
    // Giving up or emptying the line keeps the earlier find_text, so N still looks for that.
    if (text && !text->empty()) {
        state.find_text = *text;
        find_next(console, state);
    } else {
        show_notice(console, "");
    }
}

void show_not_saved(console::Console& console, const std::string& why) {
    show_notice(console, "Not saved: " + why, true);
    console.beep();
}

// Reads the library at the place; false after a message when it cannot be
// read.
bool load(console::Console& console, MakerState& state) {
    try {
        // Read into a local first: when this throws, the puzzles, the stamp and the unsaved
        // changes in state are untouched.
        LoadedLibrary loaded = read_library_file(state.place);
        state.library = std::move(loaded.file);
        state.stamp = loaded.stamp;
    } catch (const std::runtime_error& error) {
        show_not_saved(console, error.what());
        return false;
    }
    state.changed = false;
    state.selected = 0;
    state.first_on_page = 0;
    refresh(state);
    return true;
}

// Writes the library at its place; false after a message when the file
// could not be written.
bool write(console::Console& console, MakerState& state) {
    // Asked before saving, because save_library_file makes both paths the same and the answer
    // would then be false. Callers hold the LibraryLock for the folder while this runs.
    const bool copy = state.place.copy_on_save();
    try {
        // The new stamp is what the next save compares with; without it the maker's own writing
        // would look like another program's change.
        state.stamp = save_library_file(state.place, state.library);
    } catch (const std::runtime_error& error) {
        show_not_saved(console, error.what());
        return false;
    }
    state.changed = false;
    draw_counts(console, state);
    show_notice(console, copy ? "Saved a copy here: " + state.place.path.string() +
                                    ". The installed library stays as it was."
                              : "Saved " + std::to_string(state.library.puzzles.size()) +
                                    " puzzles to " + state.place.path.string() + ".");
    return true;
}

// A name for a copy of the puzzles, typed; nothing when given up.
std::optional<std::string> ask_copy_name(console::Console& console, const MakerState& state) {
    show_help(console, " Type the name of the new file, then ENTER",
              " ESC empties the line; ESC on an empty line goes back");
    show_notice(console, "Save as:");
    const std::optional<std::string> name =
        edit_line(console, {notice_row, inner_left_column + 10, inner_width - 12, 60}, "");
    show_browse_help(console, state, false);
    if (!name || name->empty()) {
        return std::nullopt;
    }
    return name;
}

// What to do when the file was changed by another program since it was
// read: reload it, save under another name, or leave it; false when the
// puzzles were not saved.
bool resolve_change(console::Console& console, MakerState& state) {
    const std::string name = state.place.save_path.string();
    show_help(console, " R reload it (your changes are lost)   C save a copy under another name",
              " ESC cancel: neither is saved");
    show_notice(console, name + " was changed by another program since it was read.", true);
    console.beep();
    while (true) {
        // Loops until one of the three keys is pressed; other keys do nothing.
        const char key = upper_key(console.wait_key());
        if (key == 'R') {
            if (load(console, state)) {
                draw_browse(console, state);
                show_notice(console, "Reloaded " + name + ": " +
                                         std::to_string(state.library.puzzles.size()) +
                                         " puzzles.");
            }
            // False even after a good reload, since the puzzles of this maker were not saved; a
            // user who was leaving stays in the list.
            return false;
        }
        if (key == 'C') {
            const std::optional<std::string> copy = ask_copy_name(console, state);
            if (!copy) {
                show_notice(console, "Not saved.");
                return false;
            }
            // Taken before the check and held through the write, so no other maker can create a
            // file of that name in between.
            const LibraryLock lock(*copy);
            std::error_code error;
            // A dangling link counts as a file here, so its name is refused too.
            if (std::filesystem::exists(std::filesystem::symlink_status(*copy, error))) {
                show_not_saved(console,
                               "there is already a file " + *copy + "; choose another name");
                return false;
            }
            // The empty path makes copy_on_save false, so write reports a plain save. Once
            // written, the copy is the library being worked on and later saves go there.
            state.place = {{}, *copy};
            return write(console, state);
        }
        if (key == key_escape) {
            show_browse_help(console, state, false);
            show_notice(console, "Not saved.");
            return false;
        }
    }
}

// Saves, unless another program changed the file since it was read (then
// asks what to do); false when the puzzles were not saved.
bool save(console::Console& console, MakerState& state) {
    {
        // The lock spans the comparison and the write, as the return value is made before the lock
        // is released. The block must end before resolve_change: that may lock the same folder
        // through a second descriptor, and flock would make this process wait for itself.
        const LibraryLock lock(state.place.save_path);
        try {
            // A stamp also records whether the file exists, so a new library is written only while
            // there is still no file, and one that appeared meanwhile counts as a change.
            if (stamp_of(state.place.save_path) == state.stamp) {
                return write(console, state);
            }
        } catch (const std::runtime_error& error) {
            show_not_saved(console, error.what());
            return false;
        }
    }
    // Asked with the lock let go, so that no other maker waits for the answer.
    return resolve_change(console, state);
}

// Whether to leave: an unsaved change is saved first or given up when the
// user says so.
bool may_leave(console::Console& console, MakerState& state) {
    if (!state.changed) {
        return true;
    }
    show_help(console, " Y saves and leaves   N leaves without saving   ESC stays", "");
    show_notice(console, "Save the changes before leaving? Y/N");
    while (true) {
        const char key = upper_key(console.wait_key());
        if (key == 'Y') {
            // A save that fails or is cancelled returns false and keeps the maker open with its
            // changes.
            return save(console, state);
        }
        if (key == 'N') {
            return true;
        }
        if (key == key_escape) {
            show_notice(console, "");
            return false;
        }
    }
}

void toggle_doubles(console::Console& console, MakerState& state) {
    state.doubles_only = !state.doubles_only;
    // Places mean other puzzles in the other list, so the selection starts again at the top.
    state.selected = 0;
    state.first_on_page = 0;
    refresh(state);
    draw_browse(console, state);
}

std::string opening_notice(const MakerState& state) {
    const LibraryFile& library = state.library;
    // Only one notice fits, and the count comes first. With a count line of 120 and a file that
    // ends after 118 puzzles, the two numbers differ; parse_library never reads more than the
    // count, so the reverse cannot occur.
    if (library.stated_count > static_cast<int>(library.puzzles.size())) {
        return "The count line says " + std::to_string(library.stated_count) +
               " but the file holds " + std::to_string(library.puzzles.size()) +
               " puzzles: saving sets it right.";
    }
    if (state.place.copy_on_save()) {
        return "This is the installed library: saving writes a copy into this directory.";
    }
    if (state.place.path.empty()) {
        return "New library: there is no " + state.place.save_path.string() +
               " yet; saving makes it.";
    }
    return "";
}

}  // namespace

void run(console::Console& console) {
    const std::string tail = console.command_tail();
    const std::string name = tail.empty() ? std::string(library_name) : tail;
    std::string lower_name = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower_name.begin(), lower_name.end(), lower_name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the first word is compared, so a command followed by its own arguments is recognised as
    // well.
    if (is_command(lower_name.substr(0, lower_name.find(' ')))) {
        console.fatal("the commands take no settings in front of them: puzlmakr " + lower_name);
    }
    MakerState state;
    // The name as given, in its own case: the command tail is in capitals.
    std::string given;
    for (const std::string& argument : console.arguments()) {
        // A name with blanks arrives as several arguments and is put together again: MY and
        // LIB.TXT give "MY LIB.TXT".
        given += (given.empty() ? "" : " ") + argument;
    }
    state.place =
        place_of_name(given.empty() ? std::string(library_name) : given,
                      [&console](std::string_view name) { return console.locate_file(name); });
    try {
        LoadedLibrary loaded = read_library_file(state.place);
        state.library = std::move(loaded.file);
        state.stamp = loaded.stamp;
    } catch (const std::runtime_error& error) {
        console.fatal(error.what());
    }
    refresh(state);
    draw_browse(console, state);
    if (const std::string notice = opening_notice(state); !notice.empty()) {
        show_notice(console, notice, true);
    } else {
        show_selected_status(console, state);
    }

    while (true) {
        const std::string key = console.wait_key();
        const char scan = extended_scan(key);
        const char c = upper_key(key);
        const bool any = !state.shown.empty();
        const std::size_t last = any ? state.shown.size() - 1 : 0;
        const std::size_t before = state.selected;
        const std::size_t page_before = state.first_on_page;
        bool redraw = true;
        if (scan == scan_up || scan == scan_down || scan == scan_page_up ||
            scan == scan_page_down || scan == scan_home || scan == scan_end) {
            std::size_t to = state.selected;
            if (scan == scan_up) {
                // Upward steps stop at 0 here, since an unsigned place would wrap below it;
                // downward steps may overshoot, as select clamps them.
                to = to > 0 ? to - 1 : 0;
            } else if (scan == scan_down) {
                to = to + 1;
            } else if (scan == scan_page_up) {
                to = to > page_length ? to - page_length : 0;
            } else if (scan == scan_page_down) {
                to = to + page_length;
            } else {
                to = scan == scan_home ? 0 : last;
            }
            select(state, to);
            // Up on the first puzzle or Down on the last moves nothing, so the page is not drawn
            // again.
            if (state.selected != before || state.first_on_page != page_before) {
                draw_page(console, state);
            }
            show_selected_status(console, state);
            continue;
        }
        if (c == key_escape && state.doubles_only) {
            // In the list of doubles ESC first goes back to the whole list, so leaving takes
            // another ESC.
            toggle_doubles(console, state);
        } else if (c == key_escape || (c == 'Q' && !state.doubles_only)) {
            if (may_leave(console, state)) {
                console.end();
            }
            show_browse_help(console, state, false);
            // The full redraw ends by showing the selected puzzle's status, which would replace a
            // message just given. Branches whose message should stay turn it off.
            redraw = false;
        } else if ((c == key_enter || c == 'E') && any) {
            edit_selected(console, state);
        } else if ((c == 'A' || scan == scan_insert) && !state.doubles_only) {
            add_puzzle(console, state);
        } else if ((c == 'D' || scan == scan_delete) && any) {
            delete_selected(console, state);
        } else if (c == 'M' && any && !state.doubles_only) {
            move_selected(console, state);
        } else if (c == 'F' && !state.doubles_only) {
            find(console, state);
            redraw = false;
        } else if (c == 'N' && !state.doubles_only && !state.find_text.empty()) {
            find_next(console, state);
            redraw = false;
        } else if (c == 'T') {
            toggle_doubles(console, state);
        } else if (c == 'S' && !state.doubles_only) {
            save(console, state);
            redraw = false;
        } else {
            redraw = false;
        }
        if (redraw) {
            // The list may have shrunk or moved; this brings the page back to the selection before
            // it is drawn.
            select(state, state.selected);
            draw_browse(console, state);
            show_selected_status(console, state);
        }
    }
}

}  // namespace puzlmakr
