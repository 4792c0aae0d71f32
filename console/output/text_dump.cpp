/*
 * Turns the screen into lines of text. In text modes the cells' character codes are converted
 * straight to UTF-8. In graphics modes there are no codes to read, so each cell's pixels are
 * packed into a key of the same form as the font's glyph rows and looked up in a table made from
 * the font of that cell height. Both paths end each row through trim_line.
 */
#include <output/text_dump.h>

#include <pc/code_page.h>
#include <pc/font.h>

#include <array>
#include <unordered_map>

namespace console {

namespace {

// Glyph rows of the printable characters, packed into a key.
using GlyphKey = std::array<std::uint8_t, 14>;

// The standard library has no hash for std::array, so the rows are combined here as digits in base
// 131.
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        std::size_t hash = 0;
        for (std::uint8_t row : key) {
            hash = hash * 131 + row;
        }
        return hash;
    }
};

using GlyphTable = std::unordered_map<GlyphKey, char, GlyphKeyHash>;

GlyphTable printable_glyphs(const Font& font) {
    GlyphTable table;
    // The space, 32, is left out because graphics_cell answers a cell of one colour before it
    // looks in the table.
    for (int c = 33; c <= 126; ++c) {
        // Rows below the font's height stay 0, as they do in the keys of graphics_cell; otherwise
        // 8-row glyphs would not match.
        GlyphKey key{};
        const auto glyph = font.glyph(static_cast<std::uint8_t>(c));
        for (int row = 0; row < font.height; ++row) {
            key[row] = glyph[row];
        }
        table.emplace(key, static_cast<char>(c));
    }
    return table;
}

char graphics_cell(const VideoAdapter& video, const GlyphTable& glyphs, int cell_height, int row,
                   int column) {
    const int x0 = column * 8;
    const int y0 = row * cell_height;
    // The top left pixel gives the first colour; -1 means that no second one has been seen. A
    // third colour ends the search with "?".
    std::array<int, 2> colours{video.pixel(x0, y0), -1};
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int c = video.pixel(x0 + x, y0 + y);
            if (c != colours[0] && c != colours[1]) {
                if (colours[1] != -1) {
                    return '?';
                }
                colours[1] = c;
            }
        }
    }
    if (colours[1] == -1) {
        return ' ';
    }
    // Nothing tells which colour is the ink, so each is tried in turn; inverse text is thus read
    // too.
    for (const int ink : colours) {
        GlyphKey key{};
        for (int y = 0; y < cell_height; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (video.pixel(x0 + x, y0 + y) == ink) {
                    // The leftmost pixel sets 80h and the rightmost 01h, the bit order of the
                    // font.
                    key[y] |= static_cast<std::uint8_t>(0x80 >> x);
                }
            }
        }
        if (auto found = glyphs.find(key); found != glyphs.end()) {
            return found->second;
        }
    }
    return '?';
}

// Blanks are removed back to line_start at most, so an empty row leaves just its newline.
void trim_line(std::string& dump, std::size_t line_start) {
    while (dump.size() > line_start && dump.back() == ' ') {
        dump.pop_back();
    }
    dump += '\n';
}

}  // namespace

std::string text_dump(const VideoAdapter& video) {
    std::string dump;
    if (!video.graphics()) {
        for (int row = 0; row < VideoAdapter::text_rows; ++row) {
            const std::size_t start = dump.size();
            for (int column = 0; column < video.columns(); ++column) {
                const std::uint8_t c = video.cell(row, column).character;
                append_utf8(dump, c == 0 ? ' ' : c);
            }
            trim_line(dump, start);
        }
        return dump;
    }
    const int cell_height = video.cell_height();
    const GlyphTable glyphs = printable_glyphs(font_for_cell_height(cell_height));
    for (int row = 0; row < VideoAdapter::text_rows; ++row) {
        const std::size_t start = dump.size();
        for (int column = 0; column < video.columns(); ++column) {
            dump += graphics_cell(video, glyphs, cell_height, row, column);
        }
        trim_line(dump, start);
    }
    return dump;
}

}  // namespace console
