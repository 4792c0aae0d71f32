// The floating-point std::to_chars and std::from_chars that the libc++ of
// Debian's emscripten lacks, in the forms the console uses, on the C
// library's exact printf and strtof. Included in every file of the web
// build (-include) so that the console's code stays as it is.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e" : "%.*f";
    const int length = std::snprintf(nullptr, 0, pattern, precision, value);
    if (length < 0 || length >= last - first) {
        return {last, errc::value_too_large};
    }
    std::snprintf(first, static_cast<std::size_t>(length) + 1, pattern, precision, value);
    return {first + length, errc{}};
}

// The shortest fixed form that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    for (int precision = 0; precision < 60; ++precision) {
        char text[128];
        std::snprintf(text, sizeof text, "%.*f", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || precision == 59) {
            return to_chars(first, last, static_cast<double>(value), format, precision);
        }
    }
    return {last, errc::value_too_large};
}

// The shortest form that reads back as the same double.
inline to_chars_result to_chars(char* first, char* last, double value) {
    for (int precision = 1; precision <= 17; ++precision) {
        char text[64];
        const int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value || precision == 17) {
            if (length < 0 || length > last - first) {
                return {last, errc::value_too_large};
            }
            std::memcpy(first, text, static_cast<std::size_t>(length));
            return {first + length, errc{}};
        }
    }
    return {last, errc::value_too_large};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == 0.0f || parsed == HUGE_VALF || parsed == -HUGE_VALF)) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc{}};
}

}  // namespace std
