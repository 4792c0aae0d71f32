/*
 * Runs one command on a puzzle library and reports the result in text. run_command picks the
 * function by the first word; a refusal is thrown as an exception, which run_command turns into a
 * message and status 1. Commands that change the library follow one order: open_library locks and
 * reads it, the puzzles are changed in memory, save writes them, and only then is success printed.
 * A throw before save therefore leaves the file as it was. words still holds the command's name at
 * index 0, and counts of words include it.
 */
#include "commands.h"

#include <files/input_file.h>
#include "library_checks.h"
#include "library_lock.h"
#include "library_place.h"

#include <session/data_files.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace puzlmakr {

namespace {

namespace fs = std::filesystem;

// The limits quoted here (3 lines of 14, 38 characters, 400 puzzles) are plain text tied to no
// constant, so a change in the game's rules has to be made here by hand.
constexpr std::string_view usage_text =
    "Usage: puzlmakr [FILE]\n"
    "       puzlmakr COMMAND [ARGUMENTS] [FILE]\n"
    "Makes the puzzle library of LEXORAMA: PUZZLES.TXT, the one LEXORAMA would\n"
    "load (the current directory, PV_DATA, then the installed one), or FILE, on\n"
    "its screens, or with a command for scripts.\n"
    "The installed library is never changed: a change is written to a copy in\n"
    "the current directory, where LEXORAMA finds it first.\n"
    "\n"
    "Commands:\n"
    "  list [FILE]                     number, phrase, category and what keeps\n"
    "                                  a puzzle from being played, tab-separated\n"
    "  add PHRASE CATEGORY [FILE]      add a puzzle; the phrase is typed as words\n"
    "                                  (or with * where the board's lines break)\n"
    "  remove NUMBER [FILE]            remove puzzle NUMBER (from 1)\n"
    "  check [FILE]                    a line for each puzzle LEXORAMA would never\n"
    "                                  play; exit status 1 when there is one\n"
    "  import TEXTFILE [FILE]          add the puzzles of a text file, one a line,\n"
    "                                  phrase and category separated by a tab or |\n"
    "\n"
    "A phrase has at most 3 lines of 1 to 14 characters on the board, in capitals;\n"
    "a category 1 to 38 characters; LEXORAMA loads the first 400 puzzles.\n"
    "A command that is refused says why, writes nothing and exits with status 1.\n"
    "\n"
    "The screens take the settings of every program of the magazine in front of\n"
    "FILE (--headless, --keys and the others; pellanorvixam --help lists them).\n"
    "\n"
    "Keys:\n"
    "  UP, DOWN, PGUP, PGDN, HOME, END\n"
    "              choose a puzzle\n"
    "  ENTER       change the puzzle\n"
    "  A, D, M     add a puzzle, delete it, move it up or down the list\n"
    "  F, N        find a text in the phrases and categories, the next\n"
    "  T           list the phrases there twice\n"
    "  S           save\n"
    "  ESC         leave (asking first about unsaved changes)\n"
    "\n"
    "Files:\n"
    "  PUZZLES.TXT\n"
    "              the puzzle library: the count, then a phrase line and a\n"
    "              category line for each puzzle\n"
    "\n"
    "Exit status:\n"
    "  0  the screens ended, or a command did what it was asked\n"
    "  1  a command was refused, or check found a puzzle LEXORAMA would never play\n"
    "  2  a fatal error, reported in one line on standard error\n"
    "\n"
    "Examples:\n"
    "  puzlmakr\n"
    "  puzlmakr add \"he who dies with the most toys wins\" PHRASE\n"
    "  puzlmakr check MINE.TXT\n"
    "\n"
    "Options:\n"
    "  --help      show this help\n"
    "  --version   show the version\n";

// is_command looks a name up here, run_command in its own chain of tests; a new command needs
// both, or its name is never taken for a command.
constexpr std::string_view command_names[] = {"list", "add", "remove", "check", "import"};

// Marks a wrong number of words or an unknown command, for which run_command adds the hint to try
// --help; other refusals go without it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library a command works on: FILE, or PUZZLES.TXT found as LEXORAMA
// finds it. A command that changes it holds the lock from reading to saving.
struct Library {
    // Null when the library is only read. It is let go when the Library is destroyed, so a command
    // has to keep its Library until save has returned.
    std::unique_ptr<LibraryLock> lock;
    LibraryPlace place;
    LibraryFile file;
    quibblo::LibraryVerdict verdict;
};

enum class Use { read, change };

// fixed counts the words before the optional FILE, the command's name included. For "add PHRASE
// CATEGORY FILE" it is 3, and FILE is words[3].
LibraryPlace place_for(const std::vector<std::string>& words, std::size_t fixed) {
    if (words.size() == fixed + 1) {
        return place_of_name(words[fixed], console::locate_data_file);
    }
    return place_of(console::locate_data_file(library_name), library_name);
}

Library open_library(const std::vector<std::string>& words, std::size_t fixed, bool must_exist,
                     Use use) {
    if (words.size() != fixed && words.size() != fixed + 1) {
        throw UsageError("'" + words[0] + "' takes " + std::to_string(fixed - 1) + " or " +
                         std::to_string(fixed) + " arguments");
    }
    Library library;
    library.place = place_for(words, fixed);
    if (use == Use::change) {
        // Found again once locked: another maker may have made the file.
        std::optional<fs::path> locked;
        // locked starts empty and so differs from every directory, which makes the first pass
        // certain. If the library found under the lock lies in another directory than the one
        // locked, the loop goes round and locks that one, ending when both agree.
        while (locked != library.place.save_path.parent_path()) {
            locked = library.place.save_path.parent_path();
            // Let go before the next lock is made; the assignment alone would create the new lock
            // while the old one is still held.
            library.lock.reset();
            library.lock = std::make_unique<LibraryLock>(library.place.save_path);
            library.place = place_for(words, fixed);
        }
    }
    // add and import pass false for must_exist, since they may start a library; the other commands
    // need one to work on.
    if (must_exist && library.place.path.empty()) {
        throw std::runtime_error("there is no library " + library.place.save_path.string());
    }
    // Read only after the lock is held, so that a change saved by another maker before then is in
    // what this command writes back.
    LoadedLibrary loaded = read_library_file(library.place);
    library.file = std::move(loaded.file);
    library.verdict = std::move(loaded.verdict);
    return library;
}

// A library LEXORAMA would not load is not added to: the maker would write
// the count over its first line or over the puzzles it lacks.
void refuse_unloadable(const Library& library, const std::string& nothing_done) {
    const std::string_view remedy =
        library.verdict.fault == quibblo::LibraryFault::empty ? "remove the empty file first"
        : library.verdict.fault == quibblo::LibraryFault::no_count
            ? "put the number of puzzles on its first line"
        : library.verdict.fault == quibblo::LibraryFault::short_of_count
            ? "open it with puzlmakr FILE, whose save sets the count right"
            : "";
    if (!remedy.empty()) {
        throw std::runtime_error(nothing_done + ": LEXORAMA would not load " +
                                 library.place.path.string() + ": " + library.verdict.reason +
                                 "; " + std::string(remedy));
    }
}

void save(Library& library, std::ostream& out) {
    // Asked before saving, because the answer may differ afterwards: from then on place.path is
    // used as the name of the file written, here and in the commands' messages.
    const bool copy = library.place.copy_on_save();
    save_library_file(library.place, library.file);
    if (copy) {
        out << "The installed library is left as it is; the changes went to a copy, "
            << library.place.path.string() << ", which LEXORAMA reads in this directory.\n";
    }
}

std::string described(const Puzzle& puzzle) {
    return puzzle.phrase + " (" + puzzle.category + ")";
}

void note_not_loaded(const Library& library, std::ostream& errors) {
    if (library.file.puzzles.size() > static_cast<std::size_t>(quibblo::library_entries_max)) {
        errors << "puzlmakr: note: LEXORAMA loads only the first " << quibblo::library_entries_max
               << " puzzles\n";
    }
}

std::string puzzle_note(const PuzzleStatus& status) {
    std::string note = status_text(status);
    if (status.same_as) {
        // same_as counts from 0, puzzle numbers from 1. The std::string is needed because two
        // plain literals cannot be added.
        note += (note.empty() ? "" : ", ") + std::string("the same phrase as ") +
                std::to_string(*status.same_as + 1);
    }
    return note;
}

void list(const std::vector<std::string>& words, std::ostream& out) {
    const Library library = open_library(words, 1, true, Use::read);
    const std::vector<Puzzle>& puzzles = library.file.puzzles;
    const std::vector<PuzzleStatus> statuses = puzzle_statuses(puzzles);
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        out << k + 1 << '\t' << puzzles[k].phrase << '\t' << puzzles[k].category;
        // The fourth field is left out, tab included, when there is nothing to say, so scripts
        // meet lines of three or four fields.
        if (const std::string note = puzzle_note(statuses[k]); !note.empty()) {
            out << '\t' << note;
        }
        out << '\n';
    }
}

int check(const std::vector<std::string>& words, std::ostream& out) {
    const Library library = open_library(words, 1, true, Use::read);
    const LibraryFile& file = library.file;
    const std::string path = library.place.path.string();
    const std::vector<PuzzleStatus> statuses = puzzle_statuses(file.puzzles);
    const bool refused = library.verdict.fault != quibblo::LibraryFault::none;
    if (refused) {
        out << path << ": LEXORAMA cannot play from it: " << library.verdict.reason << '\n';
    }
    if (file.stated_count > static_cast<int>(file.puzzles.size())) {
        out << "count line: " << file.stated_count << " puzzles, but the file holds "
            << file.puzzles.size() << "; saving sets the count\n";
    }
    std::size_t unplayed = 0;
    for (std::size_t k = 0; k < statuses.size(); ++k) {
        if (!statuses[k].played()) {
            out << k + 1 << ": " << status_text(statuses[k]) << '\n';
            ++unplayed;
        } else if (statuses[k].same_as && *statuses[k].same_as < k) {
            // The first of a group points at a later puzzle, and the test keeps it silent. With
            // the same phrase at 4 and 9, only 9 is reported, and the note leaves the exit status
            // alone.
            out << k + 1 << ": note: the same phrase as " << *statuses[k].same_as + 1 << '\n';
        }
    }
    // Line ends and \x1A, the DOS end-of-file character, get no note when they are all that
    // follows the last puzzle; other text does.
    if (file.rest.find_first_not_of("\r\n\x1A") != std::string::npos) {
        out << "note: LEXORAMA does not read the lines after the " << file.puzzles.size()
            << " counted puzzles; they are kept as they are\n";
    }
    out << path << ": " << file.puzzles.size() << " puzzles, ";
    if (refused) {
        out << "none played\n";
    } else if (unplayed == 0) {
        out << "all of them played\n";
    } else {
        out << unplayed << " never played\n";
    }
    return refused || unplayed != 0 ? 1 : 0;
}

// Adds the puzzles, or refuses them all.
void add_puzzles(Library& library, const std::vector<NewPuzzle>& additions,
                 const std::vector<std::string>& origins, std::ostream& errors) {
    std::vector<std::string> refusals;
    // Works on a copy, which replaces the library's puzzles only when nothing was refused.
    // additions and origins run in step: origins[k] names the source of additions[k] in messages.
    std::vector<Puzzle> puzzles = library.file.puzzles;
    const std::size_t old_count = puzzles.size();
    for (const NewPuzzle& addition : additions) {
        puzzles.push_back(addition.puzzle);
    }
    const std::vector<std::size_t> firsts = first_with_phrase(puzzles);
    for (std::size_t k = 0; k < additions.size(); ++k) {
        std::string refusal = additions[k].refusal;
        // Addition k stands at old_count + k in the joined list. With 10 old puzzles, addition 2
        // is at 12: a first of 4 means puzzle 5 has the phrase, a first of 10 means additions[0]
        // has it, and 12 itself means it is new.
        const std::size_t same = firsts[old_count + k];
        if (refusal.empty() && same != old_count + k) {
            refusal = same < old_count ? "puzzle " + std::to_string(same + 1) + " has that phrase"
                                       : "the same phrase as " + origins[same - old_count];
        }
        if (!refusal.empty()) {
            refusals.push_back(origins[k] + ": " + refusal);
        }
    }
    if (!refusals.empty()) {
        for (const std::string& refusal : refusals) {
            errors << "puzlmakr: " << refusal << '\n';
        }
        throw std::runtime_error(additions.size() == 1 ? "nothing added" : "nothing imported");
    }
    library.file.puzzles = std::move(puzzles);
}

void add(const std::vector<std::string>& words, std::ostream& out, std::ostream& errors) {
    if (words.size() < 3) {
        throw UsageError("'add' takes a phrase, a category and maybe a file");
    }
    Library library = open_library(words, 3, false, Use::change);
    refuse_unloadable(library, "nothing added");
    add_puzzles(library, {new_puzzle(words[1], words[2])}, {"\"" + words[1] + "\""}, errors);
    save(library, out);
    out << "added " << library.file.puzzles.size() << ": " << described(library.file.puzzles.back())
        << " to " << library.place.path.string() << '\n';
    note_not_loaded(library, errors);
}

std::size_t puzzle_number(const std::string& word, std::size_t count) {
    std::size_t number = 0;
    // At most 8 digits pass, so stoul cannot overflow. Other words, such as "-1", "12x" or an
    // empty one, leave 0, which the range test refuses with the same message.
    const bool digits = !word.empty() && word.size() < 9 &&
                        word.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        number = std::stoul(word);
    }
    if (number < 1 || number > count) {
        throw std::runtime_error("there is no puzzle " + word + "; the library holds " +
                                 std::to_string(count));
    }
    return number;
}

void remove(const std::vector<std::string>& words, std::ostream& out) {
    if (words.size() < 2) {
        throw UsageError("'remove' takes a puzzle's number and maybe a file");
    }
    Library library = open_library(words, 2, true, Use::change);
    std::vector<Puzzle>& puzzles = library.file.puzzles;
    const std::size_t number = puzzle_number(words[1], puzzles.size());
    // Copied, because erase moves the later puzzles down and the message below still needs this
    // one.
    const Puzzle removed = puzzles[number - 1];
    puzzles.erase(puzzles.begin() + static_cast<std::ptrdiff_t>(number - 1));
    save(library, out);
    out << "removed " << number << ": " << described(removed) << "; " << puzzles.size()
        << " left in " << library.place.path.string() << '\n';
}

// The lines of the text file as puzzles, each named by its line number.
void read_import(const std::string& name, std::vector<NewPuzzle>& additions,
                 std::vector<std::string>& origins) {
    std::istringstream in(console::read_input_file(name, "list of puzzles", library_limit_bytes));
    std::string line;
    // Blank lines are counted though skipped, so that the number in an origin is the line's number
    // in the text file.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline takes off only the "\n"; a "\r" left from a DOS line end would go along with the
        // category.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        origins.push_back(name + ":" + std::to_string(number));
        // A tab wins over |, and only the first one found splits: "A|B|C" gives phrase "A" and
        // category "B|C".
        std::size_t separator = line.find('\t');
        if (separator == std::string::npos) {
            separator = line.find('|');
        }
        if (separator == std::string::npos) {
            // Kept as a refused entry rather than thrown, so that add_puzzles reports it with the
            // others.
            additions.push_back({{}, "no tab or | between the phrase and the category"});
        } else {
            additions.push_back(new_puzzle(std::string_view(line).substr(0, separator),
                                           std::string_view(line).substr(separator + 1)));
        }
    }
    if (additions.empty()) {
        throw std::runtime_error(name + " holds no puzzles");
    }
}

void import(const std::vector<std::string>& words, std::ostream& out, std::ostream& errors) {
    // Tested here because words[1] is used before open_library counts the words.
    if (words.size() < 2) {
        throw UsageError("'import' takes a text file and maybe a library");
    }
    std::vector<NewPuzzle> additions;
    std::vector<std::string> origins;
    // Read before the library is opened, so an unreadable text file ends the command before a lock
    // is taken.
    read_import(words[1], additions, origins);
    Library library = open_library(words, 2, false, Use::change);
    refuse_unloadable(library, "nothing imported");
    add_puzzles(library, additions, origins, errors);
    save(library, out);
    out << "imported " << additions.size() << " puzzles into " << library.place.path.string()
        << "; it holds " << library.file.puzzles.size() << '\n';
    note_not_loaded(library, errors);
}

}  // namespace

bool is_command(std::string_view first_argument) {
    for (const std::string_view name : command_names) {
        if (first_argument == name) {
            return true;
        }
    }
    return first_argument == "--help";
}

int run_command(const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors) {
    if (!arguments.empty() && arguments[0] == "--help") {
        out << usage_text;
        return 0;
    }
    try {
        // With no arguments the name is empty and ends at the unknown command below; the const
        // reference keeps the temporary string alive.
        const std::string& command = arguments.empty() ? "" : arguments[0];
        if (command == "list") {
            list(arguments, out);
        } else if (command == "add") {
            add(arguments, out, errors);
        } else if (command == "remove") {
            remove(arguments, out);
        } else if (command == "check") {
            return check(arguments, out);
        } else if (command == "import") {
            import(arguments, out, errors);
        } else {
            throw UsageError("unknown command " + command);
        }
    } catch (const UsageError& error) {
        // UsageError is itself a std::exception, so its handler has to stand first or the hint
        // would never be printed.
        errors << "puzlmakr: " << error.what() << "\nTry 'puzlmakr --help'.\n";
        return 1;
    } catch (const std::exception& error) {
        errors << "puzlmakr: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace puzlmakr
