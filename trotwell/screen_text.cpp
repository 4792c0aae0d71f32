/*
 * Formats an error code in a fixed width; abs works on an int, so even -32768 fits the six
 * characters.
 */
#include "screen_text.h"

#include <cstdlib>

namespace trotwell {

std::string error_code_field(std::int16_t code) {
    std::string digits = std::to_string(std::abs(static_cast<int>(code)));
    if (code < 0) {
        digits.insert(digits.begin(), '-');
    }
    constexpr std::size_t field_width = 6;
    return std::string(field_width - digits.size(), ' ') + digits;
}

}  // namespace trotwell
