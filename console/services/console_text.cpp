// Text on every screen: the cursor, writing with wrapping and scrolling,
// and glyphs drawn into the graphics screens.
#include "console_state.h"

#include <host/host.h>
#include <pc/pc.h>

#include <algorithm>

namespace console {

namespace {

constexpr int last_scrolling_row = 24;

}  // namespace

TextColours text_colours(const VideoAdapter& video, int foreground, int background) {
    switch (video.mode()) {
        case VideoMode::cga320:
            return {3, 0};
        case VideoMode::ega640:
            return {foreground & 15, background & 15};
        default:
            return {foreground, background};
    }
}

void write_character(Pc& pc, int row, int column, int foreground, int background,
                     std::uint8_t character) {
    pc.video_bios.write_cell(row - 1, column - 1, character,
                             text_colours(pc.video, foreground, background));
}

void Console::locate(int row, int column) {
    locate_row(row);
    locate_column(column);
}

void Console::locate_row(int row) {
    VideoBios& bios = pc_.video_bios;
    bios.set_cursor(std::clamp(row, 1, VideoAdapter::text_rows) - 1, bios.column());
}

void Console::locate_column(int column) {
    VideoBios& bios = pc_.video_bios;
    bios.set_cursor(bios.row(), std::clamp(column, 1, pc_.video.columns()) - 1);
}

int Console::cursor_row() const {
    return pc_.video_bios.row() + 1;
}

int Console::cursor_column() const {
    return std::min(pc_.video_bios.column() + 1, pc_.video.columns());
}

void Console::cls() {
    const VideoAdapter& video = pc_.video;
    pc_.video.clear(video.mode() == VideoMode::cga320 ? 0 : state_->background);
    pc_.video_bios.set_cursor(0, 0);
    touched();
}

// Moves the cursor to the start of the next row; below the last scrolling
// row the rows 1 to 24 scroll up. Row 25 never scrolls.
void Console::next_row() {
    VideoBios& bios = pc_.video_bios;
    const int row = bios.row() + 1;
    if (row < last_scrolling_row) {
        bios.set_cursor(row, 0);
        return;
    }
    bios.set_cursor(row - 1, 0);
    if (row > last_scrolling_row) {
        return;
    }
    ++state_->scrolls;
    const TextColours colours = text_colours(pc_.video, state_->foreground, state_->background);
    bios.scroll_up(0, last_scrolling_row - 1, colours.paper);
}

void Console::print(std::string_view text) {
    VideoBios& bios = pc_.video_bios;
    const int columns = pc_.video.columns();
    const int room = columns - bios.column();
    if (bios.column() > 0 && static_cast<int>(text.size()) > room) {
        next_row();
    }
    for (const char c : text) {
        // A full row moves the cursor on only when more follows, so a text
        // that ends in the last column and a line end make one row, not two.
        if (bios.column() >= columns) {
            next_row();
        }
        write_character(pc_, bios.row() + 1, bios.column() + 1, state_->foreground,
                        state_->background, static_cast<std::uint8_t>(c));
        bios.set_cursor(bios.row(), bios.column() + 1);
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
    if (pc_.video_bios.column() + 1 > column) {
        next_row();
    }
    print(std::string(static_cast<std::size_t>(column - 1 - pc_.video_bios.column()), ' '));
}

}  // namespace console
