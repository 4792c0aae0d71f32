// Arbitrary bytes as templates and as typed numbers: formatting and parsing
// must never fail, a number's free format must be the value to 7 significant
// digits, and it must read back as the float nearest to it.
#include <console/number_format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The power of ten of the first digit of a free-format number: " 1986 " 3,
// " .05 " -2, " 1.5E-07 " -7.
int leading_power(const std::string& text) {
    const std::size_t exponent = text.find('E');
    if (exponent != std::string::npos) {
        return std::atoi(text.c_str() + exponent + 1);
    }
    const std::size_t first = text.find_first_not_of(" -");
    if (text[first] == '.') {
        return -static_cast<int>(text.find_first_not_of('0', first + 1) - first);
    }
    return static_cast<int>(text.find_first_of(". ", first) - first) - 1;
}

// Seven digits do not tell every float apart (1.00000006E+28 is written
// 1E+28, whose nearest float shows as 9.999999E+27), so the text is checked
// against the value rather than formatted again: it lies within half a unit
// of its 7th digit of the value, and it reads back as the nearest float.
void check_free_format(float value, const std::string& free_text) {
    require(console::is_number(free_text));
    require(console::number_value(free_text) == std::strtof(free_text.c_str(), nullptr));
    if (value == 0) {
        require(free_text == " 0 ");
        return;
    }
    const long double written = std::strtold(free_text.c_str(), nullptr);
    const long double half_unit = std::pow(10.0L, leading_power(free_text) - 6) / 2;
    // strtold rounds the text to 64 bits, far below the half unit.
    require(std::fabs(written - static_cast<long double>(value)) <= half_unit * (1 + 1e-12L));
}

void check_value(std::string_view template_text, float value) {
    const std::string free_text = console::format_number(value);
    require(free_text.size() >= 3 && free_text.back() == ' ');
    if (std::isfinite(value)) {
        check_free_format(value, free_text);
    }
    const std::string filled = console::format_using(template_text, value);
    require(!filled.empty() || template_text.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const float typed = console::number_value(text);
    if (console::is_number(text)) {
        require(std::isfinite(typed));
    }
    check_value(text, typed);

    // The first four bytes as a float's bits reach NaN, infinities and
    // subnormals that no typed number gives.
    if (size >= sizeof(float)) {
        float raw = 0.0f;
        std::memcpy(&raw, data, sizeof raw);
        check_value(text.substr(sizeof raw), raw);
    }

    console::format_using(text, text);
    console::format_using(text, std::string_view("some text"));
    return 0;
}
