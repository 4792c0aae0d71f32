// Numbers as the programs' BASIC runtime wrote and read them: single-precision
// values with 7 significant digits, templates, and the number a text begins
// with.
#include <console/number_format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

namespace console {
namespace {

constexpr int significant_digits = 7;
// The free format stays fixed down to 10^-7 (.0000001).
constexpr int fixed_decimal_places = 7;
// A float's exact decimal expansion ends within 150 digits after the first
// (2^-149 has 105 significant digits).
constexpr int exact_float_digits = 150;
// Digits of a typed number kept for the conversion; any further non-zero
// digit is kept as one sticky digit, which rounds exactly as all of them.
constexpr std::size_t kept_input_digits = 200;
// Written exponents are capped far beyond any text's length, and the final
// exponent far beyond the float range, so that no arithmetic overflows.
constexpr long long written_exponent_limit = 1'000'000'000'000'000;
constexpr long long final_exponent_limit = 1'000'000;

// A value rounded to 7 significant digits: digits[0].digits[1..6] x 10^exponent.
struct RoundedValue {
    bool negative = false;
    std::array<char, significant_digits> digits{'0', '0', '0', '0', '0', '0', '0'};
    int exponent = 0;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Halves away from zero, from the float's exact value (converting a float to
// double is exact): 0.11f is 0.10999999940..., which gives .11.
RoundedValue round_to_significant(float value) {
    RoundedValue rounded;
    if (value == 0.0f) {
        return rounded;
    }
    rounded.negative = std::signbit(value);
    std::array<char, exact_float_digits + 16> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), std::fabs(static_cast<double>(value)),
                      std::chars_format::scientific, exact_float_digits);
    // text is "d.ddd...e+xx"
    const char* exponent_mark = std::find(text.data(), written.ptr, 'e');
    const char* exponent_digits = exponent_mark + 2;
    std::from_chars(exponent_digits, written.ptr, rounded.exponent);
    if (exponent_mark[1] == '-') {
        rounded.exponent = -rounded.exponent;
    }
    rounded.digits[0] = text[0];
    std::copy_n(text.data() + 2, significant_digits - 1, rounded.digits.begin() + 1);
    if (text[significant_digits + 1] >= '5') {
        int position = significant_digits - 1;
        while (position >= 0 && rounded.digits[position] == '9') {
            rounded.digits[position--] = '0';
        }
        if (position >= 0) {
            ++rounded.digits[position];
        } else {
            rounded.digits[0] = '1';
            ++rounded.exponent;
        }
    }
    return rounded;
}

int last_nonzero_digit(const RoundedValue& rounded) {
    int last = significant_digits - 1;
    while (last > 0 && rounded.digits[last] == '0') {
        --last;
    }
    return last;
}

std::string non_finite_text(float value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

// The free format without its sign position: "1986", ".5", "1.234568E+07".
std::string free_form_magnitude(const RoundedValue& rounded) {
    const int last = last_nonzero_digit(rounded);
    const auto digits = [&](int from, int to) {  // digits[from..to], empty when to < from
        return to < from ? std::string() : std::string(&rounded.digits[from], to - from + 1);
    };
    // Fixed when below 10^7 and no digit lies past the 7th decimal place.
    if (rounded.exponent < significant_digits && rounded.exponent - last >= -fixed_decimal_places) {
        if (rounded.exponent < 0) {
            return "." + std::string(-rounded.exponent - 1, '0') + digits(0, last);
        }
        const std::string fraction = digits(rounded.exponent + 1, last);
        return digits(0, rounded.exponent) + (fraction.empty() ? "" : "." + fraction);
    }
    const std::string fraction = digits(1, last);
    const int exponent_size = std::abs(rounded.exponent);
    return digits(0, 0) + (fraction.empty() ? "" : "." + fraction) + "E" +
           (rounded.exponent < 0 ? "-" : "+") + (exponent_size < 10 ? "0" : "") +
           std::to_string(exponent_size);
}

// A numeric field of a template: "#" and "," positions, an optional point
// and the "#" decimals after it.
struct NumericField {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t integer_positions = 0;
    bool thousands = false;
    bool point = false;
    std::size_t decimals = 0;
};

// A field begins at "#" or at "." followed by "#". A "," belongs to it when
// "#" or "." follows; otherwise it is literal text after the field.
std::optional<NumericField> find_numeric_field(std::string_view text, std::size_t from) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] != '#' && !(text[i] == '.' && at(i + 1) == '#')) {
            continue;
        }
        NumericField field;
        field.begin = i;
        std::size_t j = i;
        for (; at(j) == '#' || (at(j) == ',' && (at(j + 1) == '#' || at(j + 1) == '.')); ++j) {
            field.thousands = field.thousands || at(j) == ',';
            ++field.integer_positions;
        }
        if (at(j) == '.') {
            field.point = true;
            for (++j; at(j) == '#'; ++j) {
                ++field.decimals;
            }
        }
        field.end = j;
        return field;
    }
    return std::nullopt;
}

std::string with_thousands(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// The value's 7 digits placed at powers of ten from the highest integer one
// down to 10^-decimals, rounded there halves away from zero.
std::string fixed_point_digits(const RoundedValue& rounded, std::size_t integer_digits,
                               std::size_t decimals) {
    std::string digits(integer_digits + decimals, '0');
    const long long highest_power = static_cast<long long>(integer_digits) - 1;
    const long long lowest_power = -static_cast<long long>(decimals);
    char first_dropped = '0';
    for (int k = 0; k < significant_digits; ++k) {
        const long long power = rounded.exponent - k;
        if (power >= lowest_power) {
            digits[static_cast<std::size_t>(highest_power - power)] = rounded.digits[k];
        } else if (power == lowest_power - 1) {
            first_dropped = rounded.digits[k];
        }
    }
    if (first_dropped >= '5') {
        std::size_t position = digits.size();
        while (position > 0 && digits[position - 1] == '9') {
            digits[--position] = '0';
        }
        if (position > 0) {
            ++digits[position - 1];
        } else {
            digits.insert(digits.begin(), '1');
        }
    }
    return digits;
}

std::string format_field(const NumericField& field, float value) {
    if (!std::isfinite(value)) {
        return "%" + non_finite_text(value);
    }
    const RoundedValue rounded = round_to_significant(value);
    const std::size_t integer_digits = std::max(rounded.exponent, 0) + 1;
    const std::string digits = fixed_point_digits(rounded, integer_digits, field.decimals);
    const std::size_t point_position = digits.size() - field.decimals;
    std::string integer_part = digits.substr(0, point_position);
    integer_part.erase(0, integer_part.find_first_not_of('0'));
    const std::string fraction = digits.substr(point_position);
    // A value that rounds to zero is written without a sign.
    const bool negative = rounded.negative && digits.find_first_not_of('0') != std::string::npos;
    const std::string sign = negative ? "-" : "";
    const std::string decimals = field.point ? "." + fraction : "";
    std::string integer_text =
        sign + (field.thousands ? with_thousands(integer_part) : integer_part);
    // The zero before the point is written only where there is room for it.
    if (integer_part.empty() && field.integer_positions > sign.size()) {
        integer_text += '0';
    }
    if (integer_text.size() > field.integer_positions) {
        return "%" + integer_text + decimals;
    }
    return std::string(field.integer_positions - integer_text.size(), ' ') + integer_text +
           decimals;
}

// A text field: two backslashes with blanks between them.
struct TextField {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::optional<TextField> find_text_field(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] != '\\') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && text[j] == ' ') {
            ++j;
        }
        if (j < text.size() && text[j] == '\\') {
            return TextField{i, j + 1};
        }
    }
    return std::nullopt;
}

// The template around its first field: the text before it, the formatted
// field, and the text after it up to the next field, where writing stops as
// the runtime did when it ran out of values. A template without a field is
// written followed by the value.
template <typename Field, typename FindField, typename FormatField, typename Fallback>
std::string fill_template(std::string_view template_text, FindField find_field, FormatField format,
                          Fallback fallback) {
    const std::optional<Field> field = find_field(template_text, 0);
    if (!field) {
        return std::string(template_text) + fallback();
    }
    const std::optional<Field> next = find_field(template_text, field->end);
    const std::size_t tail_end = next ? next->begin : template_text.size();
    return std::string(template_text.substr(0, field->begin)) + format(*field) +
           std::string(template_text.substr(field->end, tail_end - field->end));
}

struct ScannedNumber {
    std::size_t end = 0;  // one past the number's last character
    bool has_digits = false;
    float value = 0.0f;
};

std::size_t skip_blanks(std::string_view text, std::size_t position) {
    while (position < text.size() && text[position] == ' ') {
        ++position;
    }
    return position;
}

// Correctly rounded to float; beyond the float range the result is +-infinity
// or zero.
float decimal_to_float(bool negative, const std::string& mantissa, long long exponent) {
    if (mantissa.empty()) {
        return 0.0f;
    }
    const std::string text = mantissa + "e" + std::to_string(exponent);
    float magnitude = 0.0f;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (parsed.ec == std::errc::result_out_of_range) {
        const long long leading_power = static_cast<long long>(mantissa.size()) - 1 + exponent;
        magnitude = leading_power >= 0 ? HUGE_VALF : 0.0f;
    }
    return negative ? -magnitude : magnitude;
}

// Blanks, a sign, digits with one point, then an exponent letter (E or D)
// with an optional sign and digits; an exponent letter without digits counts
// as exponent 0, as in the runtime's scanner.
ScannedNumber scan_number(std::string_view text) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    ScannedNumber scanned;
    std::size_t i = skip_blanks(text, 0);
    const bool negative = at(i) == '-';
    if (at(i) == '-' || at(i) == '+') {
        ++i;
    }
    std::string mantissa;  // significant digits, leading zeros dropped
    long long exponent = 0;
    bool sticky = false;
    bool after_point = false;
    for (; is_digit(at(i)) || (at(i) == '.' && !after_point); ++i) {
        if (at(i) == '.') {
            after_point = true;
            continue;
        }
        scanned.has_digits = true;
        if (mantissa.empty() && at(i) == '0') {
            exponent -= after_point ? 1 : 0;
        } else if (mantissa.size() < kept_input_digits) {
            mantissa += at(i);
            exponent -= after_point ? 1 : 0;
        } else {
            sticky = sticky || at(i) != '0';
            exponent += after_point ? 0 : 1;
        }
    }
    if (scanned.has_digits && std::string_view("EeDd").find(at(i)) != std::string_view::npos) {
        ++i;
        const bool negative_exponent = at(i) == '-';
        if (at(i) == '-' || at(i) == '+') {
            ++i;
        }
        long long written_exponent = 0;
        for (; is_digit(at(i)); ++i) {
            written_exponent =
                std::min(written_exponent * 10 + (at(i) - '0'), written_exponent_limit);
        }
        exponent += negative_exponent ? -written_exponent : written_exponent;
    }
    if (sticky) {
        mantissa += '1';
        --exponent;
    }
    scanned.end = i;
    scanned.value = decimal_to_float(
        negative, mantissa, std::clamp(exponent, -final_exponent_limit, final_exponent_limit));
    return scanned;
}

}  // namespace

std::string format_number(float value) {
    return number_text(value) + " ";
}

std::string number_text(float value) {
    if (!std::isfinite(value)) {
        const std::string text = non_finite_text(value);
        return text[0] == '-' ? text : " " + text;
    }
    const RoundedValue rounded = round_to_significant(value);
    return (rounded.negative ? "-" : " ") + free_form_magnitude(rounded);
}

std::string format_using(std::string_view template_text, float value) {
    return fill_template<NumericField>(
        template_text, find_numeric_field,
        [value](const NumericField& field) { return format_field(field, value); },
        [value] { return number_text(value); });
}

std::string format_using(std::string_view template_text, std::string_view text) {
    return fill_template<TextField>(
        template_text, find_text_field,
        [text](const TextField& field) {
            const std::size_t width = field.end - field.begin;
            std::string cell(text.substr(0, width));
            cell.resize(width, ' ');
            return cell;
        },
        [text] { return std::string(text); });
}

float number_value(std::string_view text) {
    return scan_number(text).value;
}

bool is_number(std::string_view text) {
    if (skip_blanks(text, 0) == text.size()) {
        return true;
    }
    const ScannedNumber scanned = scan_number(text);
    return scanned.has_digits && skip_blanks(text, scanned.end) == text.size() &&
           std::isfinite(scanned.value);
}

}  // namespace console
