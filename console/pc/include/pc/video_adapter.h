// The display adapter: text and graphics modes, their video memory, the
// palettes and the mode-control and colour-select registers.
#pragma once

#include <pc/video_mode.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace console {

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // blink, background 0-7, foreground 0-15
};

// Rendered picture, one 0xRRGGBB value a pixel.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class VideoAdapter {
public:
    static constexpr int text_rows = 25;
    // Mode 4 keeps two 8192-byte banks: even lines, then odd lines.
    static constexpr std::size_t cga_memory_bytes = 16384;
    static constexpr std::size_t cga_bank_bytes = 8192;
    static constexpr int cga_line_bytes = 80;

    VideoAdapter();

    void set_mode(VideoMode mode);
    VideoMode mode() const { return mode_; }
    bool graphics() const { return mode_ == VideoMode::cga320 || mode_ == VideoMode::ega640; }
    // Pixels; for the text modes the character cells as drawn.
    int width() const { return frame_width_; }
    int height() const { return frame_height_; }
    int columns() const {
        return mode_ == VideoMode::text40 || mode_ == VideoMode::cga320 ? 40 : 80;
    }
    int cell_height() const;  // pixel rows of a text cell on this screen
    int colour_count() const;
    void clear(int background);

    // Pixels of the graphics modes; outside the screen reads 0 and writes
    // nothing.
    int pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return 0;
        }
        if (mode_ == VideoMode::ega640) {
            return ega_pixels_[static_cast<std::size_t>(y) * 640 + x];
        }
        return (cga_memory_[cga_offset(x, y)] >> cga_shift(x)) & 3;
    }
    void set_pixel(int x, int y, int colour);
    // Fast path for a run of pixels on one line, already clipped.
    void fill_span(int x1, int x2, int y, int colour);
    // Moves pixel rows [from, from + count) to start at row to.
    void move_pixel_rows(int from, int to, int count);
    void fill_pixel_rows(int from, int count, int colour);

    // Cells of the text modes, row and column from 0.
    TextCell cell(int row, int column) const;
    void set_cell(int row, int column, TextCell cell);

    // Mode-4 video memory (B800:0000-3FFF) in its own layout. A write marks
    // the screen changed; bytes past the end are dropped.
    void write_cga_memory(std::size_t offset, std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t, cga_memory_bytes> cga_memory() const { return cga_memory_; }

    // Port 3D8h: bit 3 enables the display output. Port 3D9h: bits 0-3
    // background and border, bit 4 intensity, bit 5 palette.
    void write_mode_control(std::uint8_t value);
    void write_colour_select(std::uint8_t value);
    std::uint8_t colour_select() const { return colour_select_; }
    bool display_enabled() const { return (mode_control_ & 0x08) != 0; }
    void set_palette_register(int attribute, int value);
    int palette_register(int attribute) const;

    // The colour a pixel value or text colour shows in, 0xRRGGBB.
    std::uint32_t colour_rgb(int colour) const;
    Frame render() const;
    // The same into a frame whose storage is kept, every pixel written.
    void render_into(Frame& frame) const;

    // The text cursor, shown while a line is typed: row and column from 0.
    void show_cursor(int row, int column);
    void hide_cursor();
    bool cursor_visible() const { return cursor_visible_; }
    // Draws the cursor, an underline in the colour of its cell's text, onto
    // a rendered frame; the window blinks it, screenshots leave it out.
    void draw_cursor(Frame& frame) const;
    // Grows with every change of what the screen shows.
    std::uint64_t generation() const { return generation_; }
    void mark_changed() { ++generation_; }

private:
    static std::size_t cga_offset(int x, int y) {
        return (y & 1) * cga_bank_bytes + (y >> 1) * cga_line_bytes + (x >> 2);
    }
    static int cga_shift(int x) { return 6 - 2 * (x & 3); }

    VideoMode mode_ = VideoMode::text80;
    int frame_width_ = 640;
    int frame_height_ = 400;
    // Pixel size of a graphics mode; 0 in the text modes, which have none.
    int width_ = 0;
    int height_ = 0;
    std::array<std::uint8_t, cga_memory_bytes> cga_memory_{};
    std::vector<std::uint8_t> ega_pixels_;
    std::array<TextCell, 80 * text_rows> cells_{};
    std::array<std::uint8_t, 16> palette_registers_{};
    std::uint8_t mode_control_ = 0x29;
    std::uint8_t colour_select_ = 0x20;
    std::uint64_t generation_ = 0;
    bool cursor_visible_ = false;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
};

// The 16 colours of the colour adapter (colour 6 brown).
std::uint32_t cga_rgb(int colour);
// An EGA 6-bit rgbRGB value.
std::uint32_t ega_rgb(int value);

}  // namespace console
