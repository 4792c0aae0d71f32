/*
 * Paints a fatal report into a frame of its own, keeping no state between calls. The program's
 * name and the message are joined, wrapped, cut to the lines that fit and drawn in a centred box.
 * The box is filled before the text, because drawing a glyph sets its lit pixels alone.
 */
#include <window/message_frame.h>

#include <pc/font.h>

#include <algorithm>
#include <string>
#include <vector>

namespace console {

namespace {

constexpr int width_px = 640;
constexpr int height_px = 400;
constexpr int cell_width_px = 8;
constexpr int cell_height_px = 16;
constexpr int text_columns = 64;  // of the box's text
constexpr int margin_cells = 2;
constexpr std::uint32_t box_rgb = 0xAA0000;  // colour 4, red
constexpr std::uint32_t text_rgb = 0xFFFFFF;

// Takes as many whole words as fit in 64 bytes and cuts a longer word at 64. The blanks at a break
// are dropped, and empty text gives no lines.
std::vector<std::string> wrap(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t take = std::min<std::size_t>(text.size(), text_columns);
        if (take < text.size()) {
            // The search covers one byte past the line, so a word ending exactly at column 64
            // stays whole. A blank at 0 is passed over, as breaking there would give an empty
            // line.
            const std::size_t blank = text.substr(0, take + 1).rfind(' ');
            if (blank != std::string_view::npos && blank > 0) {
                take = blank;
            }
        }
        lines.emplace_back(text.substr(0, take));
        text.remove_prefix(take);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    return lines;
}

// Nothing is clipped here or in draw_text: the caller must keep to the frame.
void fill(Frame& frame, int x, int y, int width, int height, std::uint32_t rgb) {
    for (int row = y; row < y + height; ++row) {
        std::fill_n(&frame.pixels[static_cast<std::size_t>(row) * frame.width + x], width, rgb);
    }
}

void draw_text(Frame& frame, int x, int y, std::string_view text) {
    const Font& font = font_for_cell_height(cell_height_px);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = font.glyph(static_cast<std::uint8_t>(text[i]));
        for (int gy = 0; gy < cell_height_px; ++gy) {
            for (int gx = 0; gx < cell_width_px; ++gx) {
                if (glyph[gy] & (0x80 >> gx)) {
                    const int px = x + static_cast<int>(i) * cell_width_px + gx;
                    frame.pixels[static_cast<std::size_t>(y + gy) * frame.width + px] = text_rgb;
                }
            }
        }
    }
}

}  // namespace

Frame message_frame(std::string_view program_name, std::string_view message) {
    Frame frame{width_px, height_px, {}};
    frame.pixels.assign(static_cast<std::size_t>(width_px) * height_px, 0);
    std::vector<std::string> lines = wrap(std::string(program_name) + ": " + std::string(message));
    // 400 / 16 = 25 rows less 4 leaves 21 lines. With its blank row above and below the text, the
    // box is then 23 rows or 368 pixels high, which leaves 16 pixels over and under it.
    const int most_lines = height_px / cell_height_px - 2 * margin_cells;
    if (static_cast<int>(lines.size()) > most_lines) {
        lines.resize(most_lines);
    }
    const int box_width = (text_columns + 2 * margin_cells) * cell_width_px;
    const int box_height = (static_cast<int>(lines.size()) + 2) * cell_height_px;
    const int box_x = (width_px - box_width) / 2;
    const int box_y = (height_px - box_height) / 2;
    fill(frame, box_x, box_y, box_width, box_height, box_rgb);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        draw_text(frame, box_x + margin_cells * cell_width_px,
                  box_y + (static_cast<int>(i) + 1) * cell_height_px, lines[i]);
    }
    return frame;
}

}  // namespace console
