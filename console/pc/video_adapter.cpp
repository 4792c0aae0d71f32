/*
 * Holds the picture of an emulated display adapter and turns it into frames of RGB pixels. The
 * mode decides which store is shown: character cells for text, packed two-bit pixels for CGA
 * graphics, or one byte a pixel for EGA graphics. Drawing methods change that store, and
 * render_into reads it back through the colour registers, so a register change recolours what is
 * already drawn. The cursor is kept apart from the stores: draw_cursor paints it over a frame that
 * has already been rendered.
 */
#include <pc/video_adapter.h>

#include <pc/font.h>

#include <algorithm>
#include <cstring>

namespace console {

namespace {

constexpr std::array<std::uint32_t, 16> cga_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Colours 1-3 of the two 320 x 200 palettes, normal and high intensity.
constexpr std::array<std::array<int, 3>, 4> cga_palettes = {{
    {2, 4, 6},     // green, red, brown
    {3, 5, 7},     // cyan, magenta, white
    {10, 12, 14},  // the same at high intensity
    {11, 13, 15},
}};

// Through ega_rgb these give the same sixteen colours as cga_colours. Entry 6 is 20 rather than 6
// because 6 would give dark yellow, 0xAAAA00, instead of brown.
constexpr std::array<std::uint8_t, 16> ega_default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                              56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

std::uint32_t cga_rgb(int colour) {
    return cga_colours[colour & 15];
}

// Bits 0 to 2 add 0xAA to blue, green and red; bits 3 to 5 add 0x55 to the same channels. For
// example, 20 has bits 2 and 4 set, so red is 0xAA and green 0x55, which makes 0xAA5500.
std::uint32_t ega_rgb(int value) {
    auto channel = [value](int primary_bit, int secondary_bit) -> std::uint32_t {
        return 0xAA * ((value >> primary_bit) & 1) + 0x55 * ((value >> secondary_bit) & 1);
    };
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

namespace {

int frame_width_of(VideoMode mode) {
    switch (mode) {
        case VideoMode::text80:
        case VideoMode::ega640:
            return 640;
        case VideoMode::text40:
        case VideoMode::cga320:
            return 320;
    }
    return 0;
}

int frame_height_of(VideoMode mode) {
    switch (mode) {
        case VideoMode::text80:
        case VideoMode::text40:
            return VideoAdapter::text_rows * 16;
        case VideoMode::cga320:
            return 200;
        case VideoMode::ega640:
            return 350;
    }
    return 0;
}

}  // namespace

VideoAdapter::VideoAdapter() {
    set_mode(VideoMode::text80);
}

// The final clear works on the store of the new mode, so mode_ must be set and ega_pixels_ sized
// before it. A mode change therefore loses the old picture of that store, and it also resets the
// palette registers.
void VideoAdapter::set_mode(VideoMode mode) {
    mode_ = mode;
    frame_width_ = frame_width_of(mode);
    frame_height_ = frame_height_of(mode);
    // A text mode has no pixels to address: with both sizes 0, set_pixel turns every point away.
    width_ = graphics() ? frame_width_ : 0;
    height_ = graphics() ? frame_height_ : 0;
    palette_registers_ = ega_default_palette;
    ega_pixels_.assign(mode == VideoMode::ega640 ? 640 * 350 : 0, 0);
    switch (mode) {
        case VideoMode::text80:
            mode_control_ = 0x29;
            break;
        case VideoMode::text40:
            mode_control_ = 0x28;
            break;
        case VideoMode::cga320:
            mode_control_ = 0x2A;
            colour_select_ = 0x20;
            break;
        case VideoMode::ega640:
            break;
    }
    clear(0);
}

int VideoAdapter::cell_height() const {
    switch (mode_) {
        case VideoMode::cga320:
            return 8;
        case VideoMode::ega640:
            return 14;
        default:
            return 16;
    }
}

int VideoAdapter::colour_count() const {
    return mode_ == VideoMode::cga320 ? 4 : 16;
}

// CGA graphics ignores the background argument, because there colour 0 takes its shade from
// colour_select_. Text cells become spaces with foreground 7, so background 1 gives attribute
// 0x17.
void VideoAdapter::clear(int background) {
    switch (mode_) {
        case VideoMode::cga320:
            cga_memory_.fill(0);
            break;
        case VideoMode::ega640:
            std::fill(ega_pixels_.begin(), ega_pixels_.end(),
                      static_cast<std::uint8_t>(background & 15));
            break;
        default:
            cells_.fill(TextCell{' ', static_cast<std::uint8_t>((background & 7) << 4 | 7)});
            break;
    }
    mark_changed();
}

void VideoAdapter::write_cga_memory(std::size_t offset, std::span<const std::uint8_t> bytes) {
    // Checked first because the subtraction below is unsigned and would wrap for a larger offset.
    // Bytes that run past the end of the memory are dropped.
    if (offset >= cga_memory_bytes) {
        return;
    }
    const std::size_t count = std::min(bytes.size(), cga_memory_bytes - offset);
    std::copy_n(bytes.begin(), count, cga_memory_.begin() + static_cast<std::ptrdiff_t>(offset));
    mark_changed();
}

void VideoAdapter::set_pixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    if (mode_ == VideoMode::ega640) {
        ega_pixels_[y * 640 + x] = static_cast<std::uint8_t>(colour & 15);
    } else {
        std::uint8_t& byte = cga_memory_[cga_offset(x, y)];
        const int shift = cga_shift(x);
        // Only this pixel's two bits change; the other three pixels in the byte stay. With shift 4
        // and colour 2, the mask clears 0x30 and the new bits are 0x20.
        byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour & 3) << shift);
    }
    ++generation_;
}

// Both ends are included. The caller must pass a span that lies within the frame, since the block
// fills index the memory directly.
void VideoAdapter::fill_span(int x1, int x2, int y, int colour) {
    if (mode_ == VideoMode::ega640) {
        std::fill(ega_pixels_.begin() + y * 640 + x1, ega_pixels_.begin() + y * 640 + x2 + 1,
                  static_cast<std::uint8_t>(colour & 15));
        ++generation_;
        return;
    }
    // Whole bytes of four pixels in the middle, single pixels at the ends.
    const int c = colour & 3;
    // The colour repeated for four pixels: colour 2 gives 0xAA.
    const std::uint8_t four = static_cast<std::uint8_t>(c | c << 2 | c << 4 | c << 6);
    int x = x1;
    for (; x <= x2 && (x & 3) != 0; ++x) {
        set_pixel(x, y, colour);
    }
    // At this point x is a multiple of four, so the fill starts on a byte boundary. For a span
    // from 2 to 12, pixels 2 and 3 are set singly, two bytes cover 4 to 11, and pixel 12 is left
    // to the last loop.
    if (x + 3 <= x2) {
        const int bytes = (x2 + 1 - x) / 4;
        std::memset(&cga_memory_[cga_offset(x, y)], four, static_cast<std::size_t>(bytes));
        x += bytes * 4;
    }
    for (; x <= x2; ++x) {
        set_pixel(x, y, colour);
    }
    ++generation_;
}

void VideoAdapter::move_pixel_rows(int from, int to, int count) {
    if (mode_ == VideoMode::ega640) {
        std::memmove(&ega_pixels_[to * 640], &ega_pixels_[from * 640], count * 640);
    } else {
        // CGA rows that are neighbours on the screen need not be neighbours in memory, so each row
        // is looked up and copied separately.
        auto line = [this](int y) { return &cga_memory_[cga_offset(0, y)]; };
        // The two ranges may overlap, so the direction matters. Moving up copies the top row first
        // and moving down the bottom row first; otherwise a source row would be overwritten before
        // it was copied. The EGA branch leaves this to memmove.
        if (to < from) {
            for (int i = 0; i < count; ++i) {
                std::memcpy(line(to + i), line(from + i), cga_line_bytes);
            }
        } else {
            for (int i = count - 1; i >= 0; --i) {
                std::memcpy(line(to + i), line(from + i), cga_line_bytes);
            }
        }
    }
    mark_changed();
}

void VideoAdapter::fill_pixel_rows(int from, int count, int colour) {
    for (int y = from; y < from + count; ++y) {
        if (mode_ == VideoMode::ega640) {
            fill_span(0, 639, y, colour);
        } else {
            const int c = colour & 3;
            std::memset(&cga_memory_[cga_offset(0, y)], c | c << 2 | c << 4 | c << 6,
                        cga_line_bytes);
        }
    }
    mark_changed();
}

TextCell VideoAdapter::cell(int row, int column) const {
    if (row < 0 || row >= text_rows || column < 0 || column >= columns()) {
        return {};
    }
    // Rows are 80 cells apart in both text modes, so in 40 columns row 1 still begins at index 80.
    return cells_[row * 80 + column];
}

void VideoAdapter::set_cell(int row, int column, TextCell cell) {
    if (row < 0 || row >= text_rows || column < 0 || column >= columns()) {
        return;
    }
    cells_[row * 80 + column] = cell;
    ++generation_;
}

void VideoAdapter::write_mode_control(std::uint8_t value) {
    mode_control_ = value;
    mark_changed();
}

void VideoAdapter::write_colour_select(std::uint8_t value) {
    colour_select_ = value;
    mark_changed();
}

void VideoAdapter::set_palette_register(int attribute, int value) {
    // Both arguments wrap instead of failing: attribute 17 sets register 1, and only the low six
    // bits of the value are kept, the ones ega_rgb uses.
    palette_registers_[attribute & 15] = static_cast<std::uint8_t>(value & 63);
    mark_changed();
}

int VideoAdapter::palette_register(int attribute) const {
    return palette_registers_[attribute & 15];
}

std::uint32_t VideoAdapter::colour_rgb(int colour) const {
    switch (mode_) {
        case VideoMode::cga320: {
            if ((colour & 3) == 0) {
                return cga_rgb(colour_select_ & 15);
            }
            // Bit 5 of the register picks the palette and bit 4 its high intensity. The 0x20 from
            // set_mode gives set 1 (cyan, magenta, white), and 0x30 gives set 3.
            const int set = (colour_select_ >> 5 & 1) | (colour_select_ >> 3 & 2);
            return cga_rgb(cga_palettes[set][(colour & 3) - 1]);
        }
        case VideoMode::ega640:
            return ega_rgb(palette_registers_[colour & 15]);
        default:
            return cga_rgb(colour);
    }
}

Frame VideoAdapter::render() const {
    Frame frame;
    render_into(frame);
    return frame;
}

// Every pixel of the frame is overwritten, so a caller can pass the same frame again and reuse its
// memory.
void VideoAdapter::render_into(Frame& frame) const {
    frame.width = width();
    frame.height = height();
    const std::size_t pixel_count = static_cast<std::size_t>(frame.width) * frame.height;
    // A disabled display still yields a frame of full size, all black; the stores keep their
    // contents for when it is enabled again.
    if (!display_enabled()) {
        frame.pixels.assign(pixel_count, 0);
        return;
    }
    if (graphics()) {
        // The registers cannot change during a render, so each colour is worked out once here
        // rather than for each pixel.
        std::array<std::uint32_t, 16> rgb{};
        for (int c = 0; c < colour_count(); ++c) {
            rgb[c] = colour_rgb(c);
        }
        if (mode_ == VideoMode::cga320) {
            // Four pixels a byte, the leftmost in the highest bits: each
            // byte's four looked up at once.
            std::array<std::array<std::uint32_t, 4>, 256> quads{};
            for (std::size_t bits = 0; bits < quads.size(); ++bits) {
                // Byte 0x1B, binary 00 01 10 11, becomes colours 0, 1, 2 and 3 from left to right.
                quads[bits] = {rgb[bits >> 6], rgb[bits >> 4 & 3], rgb[bits >> 2 & 3],
                               rgb[bits & 3]};
            }
            frame.pixels.resize(pixel_count);
            std::uint32_t* out = frame.pixels.data();
            for (int y = 0; y < frame.height; ++y) {
                const std::uint8_t* line = &cga_memory_[cga_offset(0, y)];
                for (int byte = 0; byte < cga_line_bytes; ++byte, out += 4) {
                    std::memcpy(out, quads[line[byte]].data(), sizeof(quads[0]));
                }
            }
            return;
        }
        frame.pixels.resize(pixel_count);
        std::transform(ega_pixels_.begin(), ega_pixels_.end(), frame.pixels.begin(),
                       [&rgb](std::uint8_t colour) { return rgb[colour & 15]; });
        return;
    }
    frame.pixels.resize(pixel_count);
    const Font& font = font_for_cell_height(16);
    for (int row = 0; row < text_rows; ++row) {
        for (int column = 0; column < columns(); ++column) {
            const TextCell c = cells_[row * 80 + column];
            const std::uint32_t fg = cga_rgb(c.attribute & 15);
            // The background has only three bits and the top bit of the attribute is ignored, so
            // 0x9F is drawn like 0x1F.
            const std::uint32_t bg = cga_rgb(c.attribute >> 4 & 7);
            const auto glyph = font.glyph(c.character);
            for (int gy = 0; gy < 16; ++gy) {
                std::uint32_t* out = &frame.pixels[(row * 16 + gy) * frame.width + column * 8];
                for (int gx = 0; gx < 8; ++gx) {
                    // The highest bit of a glyph row is its leftmost pixel.
                    out[gx] = (glyph[gy] & (0x80 >> gx)) ? fg : bg;
                }
            }
        }
    }
}

}  // namespace console

namespace console {

void VideoAdapter::show_cursor(int row, int column) {
    // Showing the cursor where it already stands counts as no change. The position is stored
    // unchecked; draw_cursor skips one outside the screen.
    if (!cursor_visible_ || row != cursor_row_ || column != cursor_column_) {
        cursor_visible_ = true;
        cursor_row_ = row;
        cursor_column_ = column;
        mark_changed();
    }
}

void VideoAdapter::hide_cursor() {
    if (cursor_visible_) {
        cursor_visible_ = false;
        mark_changed();
    }
}

// The frame must come from a render in the current mode, because the cell size is taken from the
// frame and the colour from the adapter.
void VideoAdapter::draw_cursor(Frame& frame) const {
    if (!cursor_visible_ || !display_enabled() || cursor_row_ < 0 || cursor_row_ >= text_rows ||
        cursor_column_ < 0 || cursor_column_ >= columns()) {
        return;
    }
    // Text frames are text_rows * 16 high, so a cell has 16 pixel rows and a cursor in row 0
    // covers pixel rows 14 and 15.
    const int cell_pixels = frame.height / text_rows;
    std::uint32_t ink = 0;
    switch (mode_) {
        case VideoMode::cga320:
            ink = colour_rgb(3);
            break;
        case VideoMode::ega640:
            ink = colour_rgb(15);
            break;
        default:
            // In text the cursor takes the foreground colour of the cell beneath it; the graphics
            // modes have no attributes and use their highest colour number.
            ink = cga_rgb(cell(cursor_row_, cursor_column_).attribute & 15);
            break;
    }
    // The last two pixel rows of the cell, as the colour adapter's cursor.
    for (int y = (cursor_row_ + 1) * cell_pixels - 2; y < (cursor_row_ + 1) * cell_pixels; ++y) {
        for (int x = cursor_column_ * 8; x < cursor_column_ * 8 + 8; ++x) {
            frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = ink;
        }
    }
}

}  // namespace console
