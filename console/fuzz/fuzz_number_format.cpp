// Arbitrary bytes as templates and as typed numbers: formatting and parsing
// must never fail, and a number's free format must read back as a number
// with the same 7 digits.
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

void check_value(std::string_view template_text, float value) {
    const std::string free_text = console::format_number(value);
    require(free_text.size() >= 3 && free_text.back() == ' ');
    if (std::isfinite(value)) {
        require(console::is_number(free_text));
        require(console::format_number(console::number_value(free_text)) == free_text);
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
