// The table screen: the 33 items in two columns, the key legend, the moves
// of the highlight and the editing of the selected item.
#pragma once

#include "ledger.h"

#include <console/console.h>

#include <optional>
#include <string>
#include <string_view>

namespace ledgerly {

// A screen row 3 to 19 and column 2 or 40; row 19 has column 2 only.
struct EditorPosition {
    int row = 3;
    int column = 2;

    bool operator==(const EditorPosition&) const = default;
};

int selected_item(EditorPosition position);
EditorPosition position_of(int item);

// The moves wrap around the table; item 33 has no right-hand neighbour, so
// changing column there gives no position.
EditorPosition moved_up(EditorPosition position);
EditorPosition moved_down(EditorPosition position);
std::optional<EditorPosition> column_changed(EditorPosition position);

// The typed text with everything but "0" to "9" and "." dropped.
std::string number_characters(std::string_view typed);

// The value a typed line gives: the number its digits and points begin
// with, 0 without one. No value when it is beyond the single-precision
// range.
std::optional<float> typed_value(std::string_view typed);

// Shows the table screen and runs its key loop until the user quits or a
// run asks for a new cycle.
Next edit_table(console::Console& console, Ledger& ledger);

}  // namespace ledgerly
