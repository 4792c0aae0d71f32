// The title picture with its animation, the welcome screen, and the farewell
// screen that hands over to the magazine's menu.
#pragma once

#include "game_state.h"

#include <console/console.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quibblo {

// The title-picture store: the picture file's data, and later the top half
// of the screen (320 x 100 pixels) for the farewell screen.
inline constexpr std::size_t title_store_bytes = 8204;
inline constexpr int title_width_max = 320;
inline constexpr int title_height_max = 100;

// What is wrong with the stored picture in the first length bytes of the
// data, or nothing: its sizes must fit the data and 320 x 100 pixels.
std::optional<std::string> title_picture_fault(std::span<const std::uint8_t> data);

// The title animation, the version, the welcome text and the credits; ends
// with the title picture in the top half of the screen (and in the store)
// and the bottom half blank.
void title_and_welcome(console::Console& console, GameState& game);

// The farewell screen with the final scoreboard, the closing picture, and
// the start of NAVIHOME.
[[noreturn]] void exit_sequence(console::Console& console, GameState& game);

}  // namespace quibblo
