#include "library_file.h"

#include "puzzle_rules.h"

#include <algorithm>

namespace puzlmakr {

namespace {

// Walks the lines of a text, each with its line end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool at_end() const { return position_ >= text_.size(); }
    std::size_t position() const { return position_; }
    std::string_view next_raw() {
        const std::size_t end = std::min(text_.find('\n', position_), text_.size() - 1) + 1;
        const std::string_view raw = text_.substr(position_, end - position_);
        position_ = end;
        return raw;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// A line without its line end, as LEXORAMA reads it.
std::string content(std::string_view raw) {
    if (raw.ends_with('\n')) {
        raw.remove_suffix(1);
    }
    if (raw.ends_with('\r')) {
        raw.remove_suffix(1);
    }
    return std::string(raw);
}

// What ends a line that is not ended by a line feed; nothing for one that is.
std::optional<std::string> cut_end(std::string_view raw) {
    if (raw.ends_with('\n')) {
        return std::nullopt;
    }
    return raw.ends_with('\r') ? "\r" : "";
}

}  // namespace

LibraryFile parse_library(std::string_view bytes) {
    LibraryFile library;
    // A Ctrl-Z ends a DOS text file.
    const std::size_t eof = std::min(bytes.find('\x1A'), bytes.size());
    const std::string_view text = bytes.substr(0, eof);
    LineReader lines(text);
    if (lines.at_end()) {
        library.rest = std::string(bytes.substr(eof));
        return library;
    }
    const std::string_view count_raw = lines.next_raw();
    library.count_line = content(count_raw);
    if (count_raw.ends_with("\n") && !count_raw.ends_with("\r\n")) {
        library.line_end = "\n";
    }
    library.cut_line_end = cut_end(count_raw);
    library.stated_count = quibblo::stated_count(library.count_line);
    while (static_cast<int>(library.puzzles.size()) < library.stated_count && !lines.at_end()) {
        const std::string_view phrase_raw = lines.next_raw();
        Puzzle puzzle{content(phrase_raw), "", ""};
        if (lines.at_end()) {
            // Written afresh with an empty category line, ended so that the
            // game reads it and nothing added after it is taken for it.
            library.cut_line_end.reset();
            library.puzzles.push_back(puzzle);
            break;
        }
        const std::string_view category_raw = lines.next_raw();
        puzzle.category = content(category_raw);
        puzzle.original = std::string(phrase_raw) + std::string(category_raw);
        library.cut_line_end = cut_end(category_raw);
        if (library.cut_line_end) {
            puzzle.original.resize(puzzle.original.size() - library.cut_line_end->size());
            puzzle.original += library.line_end;
        }
        library.puzzles.push_back(std::move(puzzle));
    }
    library.rest = std::string(text.substr(lines.position())) + std::string(bytes.substr(eof));
    return library;
}

std::string library_bytes(const LibraryFile& library) {
    std::string bytes = count_line_for(library.count_line, library.puzzles.size());
    bytes += library.line_end;
    for (const Puzzle& puzzle : library.puzzles) {
        if (!puzzle.original.empty()) {
            bytes += puzzle.original;
        } else {
            bytes += puzzle.phrase + library.line_end + puzzle.category + library.line_end;
        }
    }
    if (library.cut_line_end && bytes.ends_with(library.line_end)) {
        bytes.resize(bytes.size() - library.line_end.size());
        bytes += *library.cut_line_end;
    }
    return bytes + library.rest;
}

std::string count_line_for(std::string_view old_line, std::size_t count) {
    const std::string number = std::to_string(count);
    const std::size_t start = old_line.find_first_not_of(' ');
    const std::size_t digits_start = start == std::string_view::npos ? old_line.size() : start;
    const std::size_t digits_end =
        std::min(old_line.find_first_not_of("0123456789", digits_start), old_line.size());
    if (digits_end == digits_start) {
        // No number to follow: a blank and the number, as LEXORAMA's own file.
        return " " + number;
    }
    const std::size_t room = std::max(digits_end, number.size() + (digits_start > 0 ? 1 : 0));
    const std::string line =
        std::string(room - number.size(), ' ') + number + std::string(old_line.substr(digits_end));
    // What followed the number must not change it (" 8d1" is 80).
    return quibblo::stated_count(line) == static_cast<int>(count) ? line : " " + number;
}

}  // namespace puzlmakr
