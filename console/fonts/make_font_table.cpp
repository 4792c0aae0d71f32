// Build tool: turns a PSF console font (read uncompressed from standard
// input) into a C++ table of 256 glyphs in the PC's character order.
#include <pc/code_page.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct PsfFont {
    int glyph_count = 0;
    int height = 0;
    std::vector<std::uint8_t> glyphs;
    std::map<char32_t, int> glyph_of;
};

std::uint32_t read_le32(const std::vector<std::uint8_t>& data, std::size_t at) {
    return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t(data[at + 3]) << 24;
}

// PSF1: 4-byte header, glyphs, then a table of 16-bit code points per
// glyph, each list ended by FFFF (FFFE starts sequences, skipped).
// PSF2: 32-byte header and UTF-8 lists ended by FF.
PsfFont read_psf(const std::vector<std::uint8_t>& data) {
    PsfFont font;
    std::size_t table = 0;
    bool has_table = false;
    bool psf2 = false;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        font.glyph_count = (data[2] & 0x01) ? 512 : 256;
        font.height = data[3];
        has_table = (data[2] & 0x06) != 0;
        font.glyphs.assign(data.begin() + 4, data.begin() + 4 + font.glyph_count * font.height);
        table = 4 + font.glyph_count * font.height;
    } else if (data.size() >= 32 && read_le32(data, 0) == 0x864AB572) {
        psf2 = true;
        const std::uint32_t header = read_le32(data, 8);
        has_table = (read_le32(data, 12) & 1) != 0;
        font.glyph_count = read_le32(data, 16);
        const std::uint32_t bytes = read_le32(data, 20);
        font.height = read_le32(data, 24);
        if (read_le32(data, 28) != 8 || bytes != static_cast<std::uint32_t>(font.height)) {
            throw std::runtime_error("only 8-pixel-wide fonts are supported");
        }
        font.glyphs.assign(data.begin() + header, data.begin() + header + font.glyph_count * bytes);
        table = header + font.glyph_count * bytes;
    } else {
        throw std::runtime_error("not a PSF font");
    }
    if (!has_table) {
        for (int g = 0; g < font.glyph_count; ++g) {
            font.glyph_of.emplace(static_cast<char32_t>(g), g);
        }
        return font;
    }
    int glyph = 0;
    std::size_t at = table;
    while (glyph < font.glyph_count && at < data.size()) {
        if (!psf2) {
            bool in_sequence = false;
            while (at + 1 < data.size()) {
                const char32_t u = data[at] | data[at + 1] << 8;
                at += 2;
                if (u == 0xFFFF) {
                    break;
                }
                if (u == 0xFFFE) {
                    in_sequence = true;
                }
                if (!in_sequence) {
                    font.glyph_of.emplace(u, glyph);
                }
            }
        } else {
            bool in_sequence = false;
            while (at < data.size() && data[at] != 0xFF) {
                if (data[at] == 0xFE) {
                    in_sequence = true;
                    ++at;
                    continue;
                }
                char32_t u = data[at];
                int extra = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
                u &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
                ++at;
                for (; extra > 0 && at < data.size(); --extra, ++at) {
                    u = u << 6 | (data[at] & 0x3F);
                }
                if (!in_sequence) {
                    font.glyph_of.emplace(u, glyph);
                }
            }
            ++at;
        }
        ++glyph;
    }
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_font_table NAME < font.psf > table.cpp\n";
        return 2;
    }
    try {
        const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(std::cin),
                                             std::istreambuf_iterator<char>()};
        const PsfFont font = read_psf(data);
        const std::string name = argv[1];
        std::cout << "// Made at build time from a console font; do not edit.\n"
                  << "#include <cstdint>\n\nnamespace console {\n\n"
                  << "extern const std::uint8_t " << name << "[" << 256 * font.height << "];\n"
                  << "const std::uint8_t " << name << "[" << 256 * font.height << "] = {\n";
        for (int code = 0; code < 256; ++code) {
            const char32_t u = console::cp437_to_unicode(static_cast<std::uint8_t>(code));
            auto found = font.glyph_of.find(u);
            if (found == font.glyph_of.end() && code == 0) {
                found = font.glyph_of.find(U' ');
            }
            if (found == font.glyph_of.end()) {
                found = font.glyph_of.find(U'?');
            }
            const int glyph = found == font.glyph_of.end() ? 0 : found->second;
            std::cout << "   ";
            for (int row = 0; row < font.height; ++row) {
                std::cout << ' ' << static_cast<int>(font.glyphs[glyph * font.height + row]) << ',';
            }
            std::cout << "  // " << code << '\n';
        }
        std::cout << "};\n\n}  // namespace console\n";
    } catch (const std::exception& error) {
        std::cerr << "make_font_table: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
