// A field of a text screen in which a line is typed or changed.
#pragma once

#include <console/console.h>

#include <cstddef>
#include <optional>
#include <string>

namespace puzlmakr {

struct Field {
    int row = 1;
    int column = 1;
    int width = 1;                 // on the screen; a longer text scrolls in it
    std::size_t length_max = 200;  // characters
};

// Shows the text in the field with the cursor at its end and lets it be
// changed: typed characters go in at the cursor, Left, Right, Home and End
// move it, Backspace and Del take characters out, ESC with an empty field
// (or twice) gives up. ENTER ends with the text; nothing when given up.
std::optional<std::string> edit_line(console::Console& console, const Field& field,
                                     std::string text);

}  // namespace puzlmakr
