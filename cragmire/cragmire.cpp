#include "cragmire.h"

#include "drawing.h"
#include "landscape.h"
#include "questions.h"
#include "title_screen.h"

#include <memory>
#include <string>
#include <string_view>

namespace cragmire {

namespace {

constexpr int black = 0;
constexpr int white = 15;
constexpr std::string_view escape_key = "\x1b";

// The landscape and the drawing state outlive each picture.
struct Pictures {
    Landscape landscape;
    DrawingState drawing;
};

// One picture: the questions, the landscape, its drawing and the plot time.
// Returns the key answered at the final prompt.
std::string draw_picture(console::Console& console, Pictures& pictures) {
    console.randomize_from_clock();
    const Display display = ask_display(console);
    const int levels = ask_levels(console);
    const float seed = ask_seed(console);
    pictures.drawing.previous_height = 0;
    pictures.drawing.previous_ground = {};

    console.color(white, black);
    console.cls();
    generate_landscape(pictures.landscape, levels, seed,
                       [&console](std::string_view line) { console.print_line(line); });

    set_up_picture_screen(console, display);
    console.locate(21, 1);
    console.print_line("LEVEL" + console::format_number(static_cast<float>(levels)));
    console.print_line("seed =" + console::format_number(seed));

    const float start_time_s = console.timer();
    draw_landscape(console, pictures.landscape, display, pictures.drawing);
    const float plot_time_s = console.timer() - start_time_s;

    console.locate(23, 1);
    console.print_line("PLOT TIME: " + console::format_number(plot_time_s) + "secs.");
    console.print("SPACE for another, [ESC] to exit:");
    const std::string last_key = console.wait_key();
    console.screen(console::ScreenMode::text80);
    return last_key;
}

}  // namespace

void run(console::Console& console) {
    show_title_screen(console);
    // About 33 KB of heights: kept off the stack.
    const auto pictures = std::make_unique<Pictures>();
    while (true) {
        if (draw_picture(console, *pictures) == escape_key) {
            console.start_program("NAVIHOME");
        }
    }
}

}  // namespace cragmire
