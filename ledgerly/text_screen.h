// The 80-column colour text screen the forecaster draws on.
#pragma once

namespace ledgerly {

constexpr int screen_columns = 80;

// Text colours 0 to 15.
constexpr int black = 0;
constexpr int blue = 1;
constexpr int cyan = 3;
constexpr int magenta = 5;
constexpr int grey = 7;
constexpr int light_green = 10;
constexpr int light_cyan = 11;
constexpr int light_magenta = 13;
constexpr int yellow = 14;
constexpr int bright_white = 15;

}  // namespace ledgerly
