// Text on every screen: the cursor, writing with wrapping and scrolling,
// and glyphs drawn into the graphics screens.
#include "console_state.h"

#include "../host/host.h"
#include "../pc/font.h"
#include "../pc/pc.h"

#include <algorithm>

namespace console {

namespace {

constexpr int last_scrolling_row = 24;

// The colour of text cells and glyphs on each screen.
struct TextColours {
    int ink;
    int paper;
};

TextColours text_colours(const VideoAdapter& video, int foreground, int background) {
    switch (video.mode()) {
        case ScreenMode::cga320:
            return {3, 0};
        case ScreenMode::ega640:
            return {foreground & 15, background & 15};
        default:
            return {foreground, background};
    }
}

void draw_glyph(VideoAdapter& video, int row, int column, std::uint8_t character,
                TextColours colours) {
    const int cell_height = video.cell_height();
    const Font& font = font_for_cell_height(cell_height);
    const auto glyph = font.glyph(character);
    const int x0 = (column - 1) * 8;
    const int y0 = (row - 1) * cell_height;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            video.set_pixel(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) ? colours.ink : colours.paper);
        }
    }
}

}  // namespace

void write_character(VideoAdapter& video, int row, int column, int foreground, int background,
                     std::uint8_t character) {
    const TextColours colours = text_colours(video, foreground, background);
    if (video.graphics()) {
        draw_glyph(video, row, column, character, colours);
    } else {
        const auto attribute = static_cast<std::uint8_t>(
            (colours.ink & 16) << 3 | (colours.paper & 7) << 4 | (colours.ink & 15));
        video.set_cell(row - 1, column - 1, {character, attribute});
    }
}

void Console::locate(int row, int column) {
    locate_row(row);
    locate_column(column);
}

void Console::locate_row(int row) {
    state_->row = std::clamp(row, 1, VideoAdapter::text_rows);
}

void Console::locate_column(int column) {
    state_->column = std::clamp(column, 1, pc_.video.columns());
}

int Console::cursor_row() const {
    return state_->row;
}

int Console::cursor_column() const {
    return std::min(state_->column, pc_.video.columns());
}

void Console::cls() {
    const VideoAdapter& video = pc_.video;
    pc_.video.clear(video.mode() == ScreenMode::cga320 ? 0 : state_->background);
    state_->row = 1;
    state_->column = 1;
    touched();
}

// Moves the cursor to the start of the next row; below the last scrolling
// row the rows 1 to 24 scroll up. Row 25 never scrolls.
void Console::next_row() {
    State& state = *state_;
    state.column = 1;
    if (state.row < last_scrolling_row) {
        ++state.row;
        return;
    }
    if (state.row > last_scrolling_row) {
        return;
    }
    ++state.scrolls;
    VideoAdapter& video = pc_.video;
    const TextColours colours = text_colours(video, state.foreground, state.background);
    if (video.graphics()) {
        const int h = video.cell_height();
        video.move_pixel_rows(h, 0, (last_scrolling_row - 1) * h);
        video.fill_pixel_rows((last_scrolling_row - 1) * h, h, colours.paper);
    } else {
        for (int row = 0; row + 1 < last_scrolling_row; ++row) {
            for (int column = 0; column < video.columns(); ++column) {
                video.set_cell(row, column, video.cell(row + 1, column));
            }
        }
        const TextCell blank{' ', static_cast<std::uint8_t>((colours.paper & 7) << 4 | 7)};
        for (int column = 0; column < video.columns(); ++column) {
            video.set_cell(last_scrolling_row - 1, column, blank);
        }
    }
}

void Console::print(std::string_view text) {
    VideoAdapter& video = pc_.video;
    const int columns = video.columns();
    const int room = columns - state_->column + 1;
    if (state_->column > 1 && static_cast<int>(text.size()) > room) {
        next_row();
    }
    for (const char c : text) {
        // A full row moves the cursor on only when more follows, so a text
        // that ends in the last column and a line end make one row, not two.
        if (state_->column > columns) {
            next_row();
        }
        write_character(video, state_->row, state_->column, state_->foreground, state_->background,
                        static_cast<std::uint8_t>(c));
        ++state_->column;
    }
    touched();
}

void Console::print_line(std::string_view text) {
    print(text);
    next_row();
    touched();
}

void Console::tab(int column) {
    column = std::clamp(column, 1, pc_.video.columns());
    if (state_->column > column) {
        next_row();
    }
    print(std::string(static_cast<std::size_t>(column - state_->column), ' '));
}

}  // namespace console
