// The menu's text screen: a double frame round the magazine's name, one row
// per program, a notice row and the key help below the frame.
#pragma once

#include "menu_entries.h"

#include <console/console.h>

#include <optional>
#include <string>
#include <string_view>

namespace navihome {

// Switches to the 80-column text screen and draws the whole menu.
void draw_menu(console::Console& console, const Availability& available,
               std::optional<std::size_t> selected);

// Redraws one entry: highlighted when selected, dimmed when it cannot start.
void draw_entry(console::Console& console, std::size_t index, bool available, bool selected);

// Replaces the notice row inside the frame with the text.
void show_notice(console::Console& console, std::string_view text);

// Asks on the notice row for the clip-art library to show; an empty answer
// is the sample library.
std::string ask_library(console::Console& console);

}  // namespace navihome
