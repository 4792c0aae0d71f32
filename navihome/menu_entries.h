// The programs of this issue as the menu lists them, in menu order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace navihome {

struct MenuEntry {
    std::string_view program;      // executable name, started in the menu's place
    std::string_view title;        // the program's on-screen title
    std::string_view description;  // one line, at most 39 characters
};

inline constexpr std::array<MenuEntry, 5> menu_entries{{
    {"quibblo", "LEXORAMA", "A word-puzzle game for 1 to 4 players"},
    {"ledgerly", "LEDGERSCOPE", "Household finances forecast to 50 years"},
    {"cragmire", "Cragscape", "Fractal landscapes grown from a seed"},
    {"trotwell", "Z44 Sampler", "A trotting horse and the Z44 order form"},
    {"glyphory", "Glyphorama", "Clip-art library viewer, nine to a page"},
}};

inline constexpr std::size_t entry_count = menu_entries.size();

// The clip-art viewer asks for a library; this one comes with the issue.
inline constexpr std::string_view clip_art_program = "glyphory";
inline constexpr std::string_view sample_library = "SAMPLE";

// Which entries can be started, in menu order.
using Availability = std::array<bool, entry_count>;

}  // namespace navihome
