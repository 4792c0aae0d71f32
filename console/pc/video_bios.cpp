/*
 * Draws characters through one VideoAdapter and keeps the cursor that teletype output moves. Cell
 * writes and scrolls split on video_.graphics(): pixels from the font in graphics modes, character
 * and attribute pairs in text modes. teletype() builds on both, writing at row_ and column_ and
 * scrolling when a line feed comes on the last row; write_cell() and scroll_up() leave the cursor
 * alone.
 */
#include <pc/video_bios.h>

#include <pc/font.h>

#include <algorithm>

namespace console {

namespace {

constexpr std::uint8_t bell = 7;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;

void draw_glyph(VideoAdapter& video, int row, int column, std::uint8_t character,
                TextColours colours) {
    const int cell_height = video.cell_height();
    const auto glyph = font_for_cell_height(cell_height).glyph(character);
    const int x0 = column * 8;
    const int y0 = row * cell_height;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost pixel: a glyph row of 0xC0 inks x 0 and 1 and gives the other
            // six the paper colour, so nothing of the old cell remains.
            video.set_pixel(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) ? colours.ink : colours.paper);
        }
    }
}

}  // namespace

void VideoBios::set_mode(VideoMode mode) {
    video_.set_mode(mode);
    row_ = 0;
    column_ = 0;
}

void VideoBios::set_cursor(int row, int column) {
    row_ = std::clamp(row, 0, VideoAdapter::text_rows - 1);
    // The column may equal columns(), one past the last; teletype() wraps from there before it
    // writes.
    column_ = std::clamp(column, 0, video_.columns());
}

void VideoBios::write_cell(int row, int column, std::uint8_t character, TextColours colours) {
    if (video_.graphics()) {
        draw_glyph(video_, row, column, character, colours);
        return;
    }
    // Bit 4 of the ink moves to bit 7 of the attribute: ink 17 on paper 1 gives 0x80 | 0x10 | 0x01
    // = 0x91.
    const auto attribute = static_cast<std::uint8_t>((colours.ink & 16) << 3 |
                                                     (colours.paper & 7) << 4 | (colours.ink & 15));
    video_.set_cell(row, column, {character, attribute});
}

void VideoBios::scroll_up(int top, int bottom, int paper) {
    if (video_.graphics()) {
        const int h = video_.cell_height();
        video_.move_pixel_rows((top + 1) * h, top * h, (bottom - top) * h);
        video_.fill_pixel_rows(bottom * h, h, paper);
        return;
    }
    // From the top down, each row is read before it is overwritten; the other way would spread the
    // bottom row upward.
    for (int row = top; row < bottom; ++row) {
        for (int column = 0; column < video_.columns(); ++column) {
            video_.set_cell(row, column, video_.cell(row + 1, column));
        }
    }
    const TextCell blank{' ', static_cast<std::uint8_t>((paper & 7) << 4 | 7)};
    for (int column = 0; column < video_.columns(); ++column) {
        video_.set_cell(bottom, column, blank);
    }
}

void VideoBios::teletype(std::uint8_t character, TextColours colours) {
    const int last_row = VideoAdapter::text_rows - 1;
    auto line_feed_now = [&] {
        if (row_ < last_row) {
            ++row_;
        } else {
            scroll_up(0, last_row, colours.paper);
        }
    };
    switch (character) {
        case bell:
            return;
        case backspace:
            column_ = std::max(column_ - 1, 0);
            return;
        case carriage_return:
            column_ = 0;
            return;
        case line_feed:
            line_feed_now();
            return;
        default:
            break;
    }
    if (column_ >= video_.columns()) {
        column_ = 0;
        line_feed_now();
    }
    write_cell(row_, column_, character, colours);
    // The wrap follows the write at once, so a character in the bottom right corner scrolls the
    // screen.
    if (++column_ >= video_.columns()) {
        column_ = 0;
        line_feed_now();
    }
}

}  // namespace console
