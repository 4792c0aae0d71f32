/*
 * Decides where the bar may stand, from the availability table alone and without drawing anything.
 */
#include "menu_selection.h"

namespace navihome {

std::optional<std::size_t> first_available(const Availability& available) {
    for (std::size_t index = 0; index < entry_count; ++index) {
        if (available[index]) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> first_selection(const Availability& available,
                                           std::string_view previous_program) {
    for (std::size_t index = 0; index < entry_count; ++index) {
        if (available[index] && menu_entries[index].program == previous_program) {
            return index;
        }
    }
    return first_available(available);
}

std::size_t step_selection(const Availability& available, std::size_t current, int direction) {
    // Moving up adds 4 of 5 instead of subtracting 1, because the index is unsigned: from 0, (0 +
    // 4) % 5 gives 4.
    const std::size_t step = direction < 0 ? entry_count - 1 : 1;
    // Coming back to current ends the search, so current must be below entry_count.
    for (std::size_t index = (current + step) % entry_count; index != current;
         index = (index + step) % entry_count) {
        if (available[index]) {
            return index;
        }
    }
    return current;
}

}  // namespace navihome
