// The video BIOS: the text cursor, characters written into text cells or
// drawn as glyphs on the graphics screens, scrolling, and teletype output.
#pragma once

#include <pc/video_adapter.h>

#include <cstdint>

namespace console {

// The colours of a character: text modes foreground 0-15 (16-31 blink) and
// background 0-7; graphics screens the ink and paper pixel values.
struct TextColours {
    int ink = 7;
    int paper = 0;
};

class VideoBios {
public:
    explicit VideoBios(VideoAdapter& video) : video_(video) {}

    // Sets the mode, which clears the screen, and homes the cursor.
    void set_mode(VideoMode mode);

    // The cursor, row and column from 0. The column may stand one past the
    // last, where a full row waits for more text before it moves on.
    int row() const { return row_; }
    int column() const { return column_; }
    void set_cursor(int row, int column);

    // Writes a character into the cell without moving the cursor.
    void write_cell(int row, int column, std::uint8_t character, TextColours colours);
    // Moves rows top to bottom up by one and blanks the bottom one in the
    // paper colour.
    void scroll_up(int top, int bottom, int paper);
    // Writes at the cursor and moves on: CR, LF, BS and BEL act, a full row
    // wraps, a line feed on the last row scrolls the whole screen.
    void teletype(std::uint8_t character, TextColours colours);

private:
    VideoAdapter& video_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace console
