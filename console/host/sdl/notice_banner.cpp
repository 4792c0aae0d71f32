#include <window/notice_banner.h>

#include <pc/font.h>

#include <algorithm>
#include <string>
#include <vector>

namespace console {

namespace {

constexpr int cell_width_px = 8;
constexpr int cell_height_px = 16;
// The font is enlarged once more for each this many rows of the window.
constexpr int rows_per_factor = 540;
constexpr std::uint32_t box_rgb = 0x303030;
constexpr std::uint32_t text_rgb = 0xF0F0F0;

}  // namespace

NoticeBanner notice_banner(std::string_view text, int window_width, int window_height) {
    const int factor = std::max(1, window_height / rows_per_factor);
    const int cell_width = cell_width_px * factor;
    const int cell_height = cell_height_px * factor;
    // A blank's width either side, half a line above and below.
    const int most_characters = window_width / cell_width - 2;
    std::vector<std::string> lines;
    std::size_t widest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start || end < text.size()) {
            lines.emplace_back(text.substr(start, end - start));
            widest = std::max(widest, lines.back().size());
        }
        start = end + 1;
    }
    const int box_height = cell_height * (static_cast<int>(lines.size()) + 1);
    if (most_characters <= 0 || lines.empty() || window_height < box_height) {
        return {};
    }
    widest = std::min(widest, static_cast<std::size_t>(most_characters));
    NoticeBanner banner;
    Frame& picture = banner.picture;
    picture.width = (static_cast<int>(widest) + 2) * cell_width;
    picture.height = box_height;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, box_rgb);
    const Font& font = font_for_cell_height(cell_height_px);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string_view shown = std::string_view(lines[row]).substr(0, widest);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Only ASCII: other bytes are parts of UTF-8 characters.
            const auto code = static_cast<unsigned char>(shown[i]);
            const auto glyph = font.glyph(code < 0x80 ? code : '?');
            for (int y = 0; y < cell_height; ++y) {
                for (int x = 0; x < cell_width; ++x) {
                    if (glyph[y / factor] & (0x80 >> (x / factor))) {
                        const int px = (static_cast<int>(i) + 1) * cell_width + x;
                        const int py = cell_height / 2 + static_cast<int>(row) * cell_height + y;
                        picture.pixels[static_cast<std::size_t>(py) * picture.width + px] =
                            text_rgb;
                    }
                }
            }
        }
    }
    banner.x = (window_width - picture.width) / 2;
    banner.y = std::max(0, window_height - picture.height - cell_height / 2);
    return banner;
}

}  // namespace console
