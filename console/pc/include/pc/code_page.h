// The PC's character set (code page 437) in Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

char32_t cp437_to_unicode(std::uint8_t code);
// Appends the character of a PC code as UTF-8.
void append_utf8(std::string& text, std::uint8_t code);

// The PC code that types a Unicode character: ASCII as itself, the others
// from codes 128-255; nothing when the code page lacks it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;  // in bytes
};
// The first character of UTF-8 text; nothing for text that is empty or
// does not start with a whole, well-formed character.
std::optional<Utf8Character> first_utf8_character(std::string_view text);

}  // namespace console
