/*
 * Converts between the PC's 8-bit character codes, Unicode and UTF-8. Two tables hold the codes
 * that differ from ASCII, and cp437_to_unicode picks between them and plain ASCII. append_utf8
 * encodes what it returns, and unicode_to_cp437 searches through it for the way back.
 * first_utf8_character stands apart and decodes typed or stored text without regard to the code
 * page.
 */
#include <pc/code_page.h>

#include <array>

namespace console {

namespace {

// Codes 0-31 show the PC's symbols, 127-255 its accented letters, lines and
// block graphics.
constexpr std::array<char16_t, 32> low_symbols = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code minus 127: the first entry belongs to 127 and the last to 255.
constexpr std::array<char16_t, 129> high_symbols = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB,
    0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3,
    0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB,
    0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,
    0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565,
    0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590,
    0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9,
    0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) {
    if (code < 32) {
        return low_symbols[code];
    }
    if (code < 127) {
        return code;
    }
    return high_symbols[code - 127];
}

// Three bytes are enough, since no entry of the tables reaches 10000h. Code 128 is C7h in Unicode
// and becomes C3h 87h; code 127 is 2302h and becomes E2h 8Ch 82h.
void append_utf8(std::string& text, std::uint8_t code) {
    const char32_t c = cp437_to_unicode(code);
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t character) {
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    // The search starts at 128, so the symbols of codes 0 to 31 and of 127 are not found. E9h is
    // the fourth entry of the table and gives 130.
    for (int code = 128; code < 256; ++code) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(code)) == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

std::optional<Utf8Character> first_utf8_character(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(text[0]);
    Utf8Character character;
    char32_t smallest = 0;  // a longer form than this needs is malformed
    if (first < 0x80) {
        // The first byte tells the length and holds the highest bits of the code. For C3h A9h it
        // gives 3 and length 2, and the loop below makes 3 * 64 + 29h = E9h.
        return Utf8Character{first, 1};
    } else if ((first & 0xE0) == 0xC0) {
        character = {first & 0x1Fu, 2};
        smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        character = {first & 0x0Fu, 3};
        smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        character = {first & 0x07u, 4};
        smallest = 0x10000;
    } else {
        // A continuation byte, 80h to BFh, or a byte from F8h up cannot start a character.
        return std::nullopt;
    }
    // Checked before the loop, which reads up to the stated length. Text after the first character
    // is not looked at.
    if (text.size() < character.length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < character.length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character.code = character.code << 6 | (next & 0x3F);
    }
    // C0h 80h would decode to 0, which one byte can hold, so it is refused. So are the surrogates,
    // which are not characters, and codes past the end of Unicode.
    if (character.code < smallest || character.code > 0x10FFFF ||
        (character.code >= 0xD800 && character.code <= 0xDFFF)) {
        return std::nullopt;
    }
    return character;
}

}  // namespace console
