// Moving the highlight over the entries that can be started.
#pragma once

#include "menu_entries.h"

#include <optional>
#include <string_view>

namespace navihome {

// The first entry that can be started, if any.
std::optional<std::size_t> first_available(const Availability& available);
// Where the bar starts: on the program the menu last started in this
// session, when it came back from it and it can be started, else on the
// first that can.
std::optional<std::size_t> first_selection(const Availability& available,
                                           std::string_view previous_program);

// The next entry that can be started from current, one step at a time in the
// direction (+1 down, -1 up), wrapping round; current when there is no other.
std::size_t step_selection(const Availability& available, std::size_t current, int direction);

}  // namespace navihome
