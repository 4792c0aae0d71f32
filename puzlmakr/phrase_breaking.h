// Turning a phrase typed as words into the board lines of a puzzle.
#pragma once

#include <string>
#include <string_view>

namespace puzlmakr {

struct BoardPhrase {
    std::string phrase;   // board lines joined by "*", in capitals
    std::string refusal;  // why the typed text cannot be a puzzle; empty when it can
};

// Capitals, one blank between words and none at the ends of a line. Without
// a "*" the words fill each line of 14 in turn, as LEXORAMA's own puzzles
// are broken; with one, the "*" set the breaks. Refused: a word longer than
// a line, more than 3 lines, an empty line or one longer than 14.
BoardPhrase board_phrase(std::string_view typed);

// The category as it is kept: blanks at its ends dropped. The rules are the
// game's.
std::string tidy_category(std::string_view typed);

// The text of a phrase or category for finding and comparing: capitals,
// board lines as blanks, one blank between words.
std::string search_text(std::string_view text);

}  // namespace puzlmakr
