/*
 * Draws the landscape as a mesh of three families of lines over the triangle 0 <= y <= x <= size.
 * For each lattice point the Plotter looks up the height, lets sea_level_step give the colour, the
 * drawn height and a possible sea-level crossing, then projects the result and joins it to the
 * last screen point. DrawingState carries that last point between calls, so points must come in
 * line order, with start_line before each line. set_up_picture_screen has to run first, since
 * drawing uses its window coordinates.
 */
#include "drawing.h"

#include "projection.h"
#include "sea_level.h"

#include <array>

namespace cragmire {

namespace {

// EGA 6-bit values rgbRGB of attributes 0 to 15: black, seven water shades
// from the deepest, eight land shades from the lowest to white.
constexpr std::array<int, 16> enhanced_palette{0,  8,  1,  9,  25, 11, 59, 31,
                                               46, 30, 58, 18, 2,  16, 28, 63};

// Palette 1 (cyan, magenta, white) at normal intensity, black background.
constexpr std::uint8_t standard_colour_select = 0x20;
constexpr std::uint16_t colour_select_port = 0x3D9;

constexpr float window_left = -10;
constexpr float window_bottom = -250;
constexpr float window_right = 450;
constexpr float window_top = 100;

// Counted in pixel rows, so the band covers more window units on the 200-row display than on the
// 350-row one.
constexpr int erase_band_rows = 8;
constexpr int erase_colour = 0;
constexpr float ground_extent = 10000;

// Holds references, so the console, landscape and state must outlive it; the state lives on after
// the drawing.
class Plotter {
public:
    Plotter(console::Console& console, const Landscape& landscape, Display display,
            DrawingState& state)
        : console_(console), landscape_(landscape), display_(display), state_(state) {}

    // Resets only the marker; the previous height and ground point still hold the end of the last
    // line.
    void start_line() { state_.line_start = no_point; }

    // Draws lattice point (x, y); false when a key was pressed.
    bool draw_point(int x, int y) {
        const float z = height_at(landscape_, x, y);
        const auto size = static_cast<float>(landscape_.size);
        GroundPoint ground;
        // Skews the lattice into the ground triangle: with size 128, (128, 128) gives y 10000 and
        // x 10000 - 5000 = 5000, the apex.
        ground.y = static_cast<float>(y) / size * ground_extent;
        ground.x = static_cast<float>(x) / size * ground_extent - ground.y * 0.5f;

        // Gets the last point through state_, so it must come before the previous_ fields are
        // replaced below.
        const SeaLevelStep step = sea_level_step(state_, ground, z, display_);
        if (step.crossing) {
            // Drawn before step.colour is stored, so the stretch up to the crossing does not take
            // the new point's colour.
            project_and_draw(*step.crossing, 0.0f);
        }
        state_.colour = step.colour;
        state_.previous_height = z;
        state_.previous_ground = ground;
        project_and_draw(ground, step.height);
        return console_.inkey().empty();
    }

private:
    int pixel_row_of(int y) const { return console_.pixel_row(static_cast<float>(y)); }

    void project_and_draw(GroundPoint ground, float z) {
        state_.previous_screen = state_.current_screen;
        state_.current_screen = project(ground, z);
        const ScreenPoint from = state_.previous_screen;
        const ScreenPoint to = state_.current_screen;
        const auto to_x = static_cast<float>(to.x);
        // The band lies i pixel rows under the drawn point or line, given
        // back in window coordinates.
        if (state_.line_start == no_point) {
            console_.pset(to_x, static_cast<float>(to.y), state_.colour);
            if (state_.erase_band) {
                const int to_row = pixel_row_of(to.y);
                for (int i = 1; i <= erase_band_rows; ++i) {
                    console_.pset(to_x, console_.window_y(to_row + i), erase_colour);
                }
            }
        } else {
            const auto from_x = static_cast<float>(from.x);
            console_.line(from_x, static_cast<float>(from.y), to_x, static_cast<float>(to.y),
                          state_.colour);
            // The banded lines run from back to front, so this clears older, farther lines just
            // below the new one.
            if (state_.erase_band) {
                const int from_row = pixel_row_of(from.y);
                const int to_row = pixel_row_of(to.y);
                for (int i = 1; i <= erase_band_rows; ++i) {
                    console_.line(from_x, console_.window_y(from_row + i), to_x,
                                  console_.window_y(to_row + i), erase_colour);
                }
            }
        }
        state_.line_start = to.x;
    }

    console::Console& console_;
    const Landscape& landscape_;
    Display display_;
    DrawingState& state_;
};

}  // namespace

void set_up_picture_screen(console::Console& console, Display display) {
    if (display == Display::enhanced) {
        console.screen(console::ScreenMode::ega640);
        // Must follow the mode change, which loads the default palette.
        for (int attribute = 0; attribute < static_cast<int>(enhanced_palette.size());
             ++attribute) {
            console.palette(attribute, enhanced_palette[attribute]);
        }
    } else {
        console.screen(console::ScreenMode::cga320);
    }
    console.window(window_left, window_bottom, window_right, window_top);
    if (display == Display::standard) {
        console.out(colour_select_port, standard_colour_select);
    }
}

void draw_landscape(console::Console& console, const Landscape& landscape, Display display,
                    DrawingState& state) {
    Plotter plotter(console, landscape, display, state);
    const int size = landscape.size;

    // Lines of constant x - y, from the far edge toward the viewer.
    state.erase_band = true;
    for (int a = 0; a <= size; ++a) {
        plotter.start_line();
        // With size 4, a = 1 visits (4, 3), (3, 2), (2, 1), (1, 0); a = size leaves a single
        // point.
        for (int b = size - a; b >= 0; --b) {
            if (!plotter.draw_point(a + b, b)) {
                return;
            }
        }
    }
    // The later passes run over lines already drawn, and the band would wipe parts of them.
    state.erase_band = false;
    // Lines of constant x.
    for (int c = 0; c <= size; ++c) {
        plotter.start_line();
        for (int b = c; b >= 0; --b) {
            if (!plotter.draw_point(c, b)) {
                return;
            }
        }
    }
    // Lines of constant y.
    for (int b = size; b >= 0; --b) {
        plotter.start_line();
        for (int c = b; c <= size; ++c) {
            if (!plotter.draw_point(c, b)) {
                return;
            }
        }
    }
}

}  // namespace cragmire
