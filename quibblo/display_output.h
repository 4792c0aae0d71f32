// The colour adapter's display output, switched off while a screen is drawn
// unseen and on again to show it at once.
#pragma once

#include <console/console.h>

#include <cstdint>

namespace quibblo {

// Port 3D8h values: display output off; 320 x 200 colour graphics with
// output and blink enabled.
inline constexpr std::uint16_t mode_control_port = 0x3D8;
inline constexpr std::uint8_t display_off = 0x01;
inline constexpr std::uint8_t display_on_graphics = 0x2A;

inline void switch_display_off(console::Console& console) {
    console.out(mode_control_port, display_off);
}

inline void switch_display_on(console::Console& console) {
    console.out(mode_control_port, display_on_graphics);
}

}  // namespace quibblo
