// The PC's character set (code page 437) in Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace console {

char32_t cp437_to_unicode(std::uint8_t code);
// Appends the character of a PC code as UTF-8.
void append_utf8(std::string& text, std::uint8_t code);

}  // namespace console
