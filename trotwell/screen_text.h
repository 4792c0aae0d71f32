// The texts of the sampler's screen: the help lines below the animation and
// the message row under them, on the 40 by 25 text grid of the 320 by 200
// screen (rows and columns from 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trotwell {

inline constexpr std::string_view author = "by Marren Ashgrove";

inline constexpr int help_first_row = 18;
inline constexpr std::array<std::string_view, 5> help_lines{
    "Z44 Sampler by Marren Ashgrove.",       "To print a Z44 order form press RETURN.",
    "Use the \"ESCAPE\" key to exit.",       "The UP and DOWN arrows change speed.",
    "PLUS and MINUS reverse the animation.",
};

inline constexpr int message_row = 23;
inline constexpr int last_row = 24;
inline constexpr int last_column = 39;
// As long as the longest message.
inline constexpr std::string_view message_erase_text = "                                      ";

// An error code as the report shows it: six characters, the digits
// right-aligned with a minus sign just before them when it is negative.
std::string error_code_field(std::int16_t code);

}  // namespace trotwell
