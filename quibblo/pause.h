// The counted pauses that time every animation of the game.
#pragma once

#include <console/console.h>

#include <cmath>

namespace quibblo {

// The time of one count. The game's pauses were empty counting loops; at
// 0.15 ms a count a tile wipe (11 x 300 counts) takes half a second, a
// spin a few seconds that slow down visibly towards the end, and the title
// animation about two seconds.
inline constexpr double pause_count_s = 0.00015;

// Pauses for the whole number of counts; nothing below one count.
inline void pause_counts(console::Console& console, double counts) {
    if (counts >= 1) {
        console.pause(std::floor(counts) * pause_count_s);
    }
}

}  // namespace quibblo
