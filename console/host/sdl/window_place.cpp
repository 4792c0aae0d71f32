/*
 * Writes a window's place as five comma-separated integers and reads it back strictly: one
 * malformed or out-of-range field rejects the whole text, so a caller never gets a half-filled
 * place. Only parsing checks the ranges, so formatting can write a place that parsing then
 * refuses.
 */
#include "window_place.h"

#include <array>
#include <charconv>

namespace console {

namespace {

constexpr int smallest_side_px = 64;
constexpr int largest_side_px = 16384;
constexpr int farthest_place_px = 65536;

}  // namespace

std::optional<WindowPlace> parse_window_place(std::string_view text) {
    std::array<int, 5> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            // The end is tested before the character is read; "10,20" stops here when the third
            // number is due.
            if (at == end || *at != ',') {
                return std::nullopt;
            }
            ++at;
        }
        // Takes a minus sign but no leading space or plus, and reports a number too large for int
        // as an error.
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        at = next;
    }
    // Text left over after the fifth number, as in "0,0,640,400,1x", rejects the whole.
    if (at != end) {
        return std::nullopt;
    }
    const auto [x, y, width, height, fullscreen] = values;
    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(x, -farthest_place_px, farthest_place_px) ||
        !within(y, -farthest_place_px, farthest_place_px) ||
        !within(width, smallest_side_px, largest_side_px) ||
        !within(height, smallest_side_px, largest_side_px) || !within(fullscreen, 0, 1)) {
        return std::nullopt;
    }
    return WindowPlace{x, y, width, height, fullscreen == 1};
}

std::string format_window_place(const WindowPlace& place) {
    return std::to_string(place.x) + ',' + std::to_string(place.y) + ',' +
           std::to_string(place.width) + ',' + std::to_string(place.height) + ',' +
           (place.fullscreen ? '1' : '0');
}

}  // namespace console
