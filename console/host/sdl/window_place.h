// The window's place, handed from a program to the one started in its place
// through the environment (PV_WINDOW=x,y,width,height,fullscreen), so that
// the programs feel like one screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

struct WindowPlace {
    int x = 0;  // of the window when not fullscreen
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

inline constexpr const char* window_place_variable = "PV_WINDOW";

// Nothing for text that is not five numbers or a size out of range.
std::optional<WindowPlace> parse_window_place(std::string_view text);
std::string format_window_place(const WindowPlace& place);

}  // namespace console
