/*
 * Shows a clip-art library page by page on the 320 x 200 screen and then hands over to the menu
 * program. Names and graphics come from two record files read in step, so the k-th name belongs to
 * the k-th graphic. Each graphic is expanded into one reused picture buffer and put at a placement
 * that moves on after every graphic. A full page waits for a key and is then cleared, and Escape
 * ends the viewing there.
 */
#include "glyphory.h"

#include "library_format.h"
#include "page_layout.h"
#include "pixel_expansion.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphory {

namespace {

constexpr float records_per_name_byte = 0.0625f;  // 1 / 16
const std::string escape_key = "\x1b";

// One character a row from row 1 down, at the column.
void write_down(console::Console& console, std::string_view text, int column) {
    int row = 1;
    for (const char c : text) {
        console.locate(row++, column);
        console.print(std::string_view(&c, 1));
    }
}

// Writes the prompt and waits; true when the key was Escape.
bool press_a_key(console::Console& console) {
    console.locate(1, 25);
    console.print_line("Press a key.");
    return console.wait_key() == escape_key;
}

// Clears the prompt and every graphic and caption; the titles and the
// library line stay.
void clear_page(console::Console& console) {
    // The first box is text row 1 from column 23 on, which takes in the prompt at column 25. The
    // second starts at x = 32, where the graphics start, so the downward titles in columns 1 and 3
    // (x 0 to 7 and 16 to 23) are left alone.
    console.box_filled(176, 0, 319, 7, 0);
    console.box_filled(32, 8, 319, 199, 0);
}

}  // namespace

void view_library(console::Console& console) {
    console.screen(console::ScreenMode::cga320);
    write_down(console, "Pellanorvixam's", 1);
    write_down(console, "Glyphorama", 3);

    const ExpansionTable table = build_expansion_table();
    console::StoredPicture buffer = make_image_buffer();
    Placement placement;

    const std::string library = console.command_tail();
    console.locate(1, 5);
    console.print(library);
    console::RecordFile names = console.open_records(library + ".nam", name_record_bytes);
    // The name file alone decides the count: 576 bytes give 36. The quotient is rounded, not cut,
    // so 20 bytes (1.25) give 1 and 24 bytes (1.5) give 2.
    const int count = static_cast<int>(
        std::lround(static_cast<float>(names.length_in_bytes()) * records_per_name_byte));
    console.print(" ");
    console.print(console::format_number(static_cast<float>(count)));
    console.print_line("images");
    console::RecordFile graphics = console.open_records(library + ".dat", graphic_record_bytes);

    for (int k = 1; k <= count; ++k) {
        const std::vector<std::uint8_t> name = names.read_next();
        fill_image_buffer(table, graphics.read_next(), buffer);
        const TextPosition caption = caption_position(placement);
        console.locate(caption.row, caption.column);
        console.print_line(std::string(name.begin(), name.begin() + caption_length));
        // Inverted, the ink shows black on a white field.
        console.put(static_cast<float>(placement.x), static_cast<float>(placement.y), buffer,
                    console::PutMode::invert);
        // After the ninth graphic this is already the first place again, so the next page needs no
        // reset of its own.
        placement = next_placement(placement, k);
        if (k % graphics_per_page == 0) {
            if (press_a_key(console)) {
                return;
            }
            clear_page(console);
        }
    }
    // A last page that is not full has had no pause yet. With 40 graphics the loop pauses after 9,
    // 18, 27 and 36, and this covers the remaining 4. With 36 the last pause was in the loop, and
    // an empty library ends without one. The key does not matter here, as the viewing ends either
    // way.
    if (count % graphics_per_page != 0) {
        press_a_key(console);
        console.cls();
    }
}

void run(console::Console& console) {
    view_library(console);
    // Leaving graphics mode keeps its 40 columns.
    console.screen(console::ScreenMode::text40);
    console.start_program("navihome");
}

}  // namespace glyphory
