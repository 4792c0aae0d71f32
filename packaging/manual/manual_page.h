// A manual page (man(7) troff) made from what a program's --help prints, so
// that the two never disagree. The help text follows these rules:
//   Usage: NAME REST        the synopsis; further lines "       NAME REST"
//                           right after it are more synopses
//   One Line Summary        the first line after the usage: NAME's whatis
//   text at the margin      paragraphs; an empty line ends one
//   Heading:                at the margin, ending in ':' and followed by an
//                           indented line: a section (EXIT STATUS), the text
//                           of a parenthesis after it its first paragraph
//     TERM  text            a term and its text, at least two blanks
//           more text       apart; the text may go on in lines indented to
//                           where it starts, or begin on the next line
//     line                  an indented line with no text: shown as it is
//                           (every indented line of Examples: is)
#pragma once

#include <string>
#include <string_view>

namespace packaging {

struct ManualHeader {
    int section = 1;     // 1 commands, 6 games
    std::string date;    // 2025-01-31
    std::string source;  // "Pellanorvixam 1.0.0"
};

// Throws std::invalid_argument when the help does not start with "Usage: ".
std::string manual_page(std::string_view help, const ManualHeader& header);

}  // namespace packaging
