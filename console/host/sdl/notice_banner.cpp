/*
 * Paints a notice into a picture the size of its box, for the caller to lay over the window. The
 * layout settles the lines, the factor and the place beforehand; the painting clips nothing, so
 * the box must hold the lines with their margins.
 */
#include <window/notice_banner.h>

#include <pc/font.h>
#include <scaling/presentation.h>

namespace console {

namespace {

constexpr std::uint32_t opaque = 0xFF000000;

}  // namespace

NoticeBanner notice_banner(std::string_view text, int window_width, int window_height,
                           const ScreenRect& picture) {
    const NoticeLayout layout = notice_layout(text, window_width, window_height, picture);
    // The banner's picture then has no pixels, which the caller must check before drawing.
    if (layout.lines.empty()) {
        return {};
    }
    const int factor = layout.scale;
    const int cell_width = notice_cell_width_px * factor;
    const int cell_height = notice_cell_height_px * factor;
    NoticeBanner banner{
        {layout.box.width, layout.box.height, {}}, layout.box.x, layout.box.y, layout.over_picture};
    Frame& out = banner.picture;
    const std::uint32_t box_alpha = layout.over_picture ? notice_see_through_alpha << 24 : opaque;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, box_alpha | notice_box_rgb);
    const Font& font = font_for_cell_height(notice_cell_height_px);
    for (std::size_t row = 0; row < layout.lines.size(); ++row) {
        const std::string& line = layout.lines[row];
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Only ASCII: other bytes are parts of UTF-8 characters.
            const auto code = static_cast<unsigned char>(line[i]);
            const auto glyph = font.glyph(code < 0x80 ? code : '?');
            for (int y = 0; y < cell_height; ++y) {
                for (int x = 0; x < cell_width; ++x) {
                    // A font pixel becomes a square of factor x factor: at factor 3, x from 0 to 2
                    // reads column 0 and x from 3 to 5 reads column 1.
                    if (glyph[y / factor] & (0x80 >> (x / factor))) {
                        // The text starts one cell in from the left and half a cell down: at
                        // factor 2 the first glyph's corner is at 16, 16.
                        const int px = (static_cast<int>(i) + 1) * cell_width + x;
                        const int py = cell_height / 2 + static_cast<int>(row) * cell_height + y;
                        out.pixels[static_cast<std::size_t>(py) * out.width + px] =
                            opaque | notice_text_rgb;
                    }
                }
            }
        }
    }
    return banner;
}

}  // namespace console
