// The graphics services: window coordinates mapped to pixels, then drawn.
#include "console_state.h"

#include <host/host.h>
#include <pc/pc.h>

#include <algorithm>
#include <cmath>

namespace console {

namespace {

// A position in screen pixels, after the window's mapping.
struct Point {
    int x;
    int y;
};

// Without a window the window's mapping rounds pixel coordinates itself.
Point to_pixel(const GraphicsWindow& window, const VideoAdapter& video, float x, float y) {
    return {window.pixel_x(x, video.width()), window.pixel_y(y, video.height())};
}

}  // namespace

// The position is mapped through the window in force at this call; a later window call does not
// move what is already drawn.
void Console::pset(float x, float y, int colour) {
    const Point p = to_pixel(state_->window, pc_.video, x, y);
    pc_.video.set_pixel(p.x, p.y, colour);
    touched();
}

// Only reads the screen, so unlike the drawing calls it does not report a change.
int Console::point(float x, float y) {
    const Point p = to_pixel(state_->window, pc_.video, x, y);
    return pc_.video.pixel(p.x, p.y);
}

void Console::line(float x1, float y1, float x2, float y2, int colour) {
    const Point a = to_pixel(state_->window, pc_.video, x1, y1);
    const Point b = to_pixel(state_->window, pc_.video, x2, y2);
    // Only the ends are mapped; the points between are chosen in pixels.
    draw_line(pc_.video, a.x, a.y, b.x, b.y, colour);
    touched();
}

void Console::box(float x1, float y1, float x2, float y2, int colour) {
    const Point a = to_pixel(state_->window, pc_.video, x1, y1);
    const Point b = to_pixel(state_->window, pc_.video, x2, y2);
    draw_box(pc_.video, a.x, a.y, b.x, b.y, colour);
    touched();
}

void Console::box_filled(float x1, float y1, float x2, float y2, int colour) {
    const Point a = to_pixel(state_->window, pc_.video, x1, y1);
    const Point b = to_pixel(state_->window, pc_.video, x2, y2);
    fill_box(pc_.video, a.x, a.y, b.x, b.y, colour);
    touched();
}

void Console::circle(float x, float y, float radius, int colour) {
    const Point c = to_pixel(state_->window, pc_.video, x, y);
    float pixel_radius = radius;
    if (state_->window.active()) {
        // The radius is measured along x: if the centre maps to pixel 100 and x + radius to pixel
        // 132, it is 32 pixels. The absolute value covers a window whose x runs right to left.
        // Without a window the radius is in pixels already.
        pixel_radius = std::abs(
            static_cast<float>(state_->window.pixel_x(x + radius, pc_.video.width()) - c.x));
    }
    draw_circle(pc_.video, c.x, c.y, pixel_radius, colour);
    touched();
}

void Console::paint(float x, float y, int fill, int border) {
    // The start is mapped like any point, but the fill itself spreads over pixels until it meets
    // the border colour.
    const Point p = to_pixel(state_->window, pc_.video, x, y);
    flood_fill(pc_.video, p.x, p.y, fill, border);
    touched();
}

StoredPicture Console::get(float x1, float y1, float x2, float y2) {
    const Point a = to_pixel(state_->window, pc_.video, x1, y1);
    const Point b = to_pixel(state_->window, pc_.video, x2, y2);
    // The corners are mapped first, so the size of the stored picture in pixels depends on the
    // window in force.
    return capture_picture(pc_.video, a.x, a.y, b.x, b.y);
}

void Console::put(float x, float y, std::span<const std::uint8_t> picture, PutMode mode) {
    // Only the position is mapped; the window does not scale the picture's bytes.
    const Point p = to_pixel(state_->window, pc_.video, x, y);
    put_picture(pc_.video, p.x, p.y, picture, mode);
    touched();
}

void Console::window(float x1, float y1, float x2, float y2) {
    // Changes how later coordinates are read and leaves the screen as it is. It lasts until
    // window_off, another window call or a change of mode through screen.
    state_->window.set(x1, y1, x2, y2);
}

void Console::window_off() {
    state_->window.off();
}

int Console::pixel_row(float window_y) const {
    // The height is that of the current mode, so a row kept across a change of mode no longer
    // matches. window_y goes the other way, from row to coordinate.
    return state_->window.pixel_y(window_y, pc_.video.height());
}

float Console::window_y(int pixel_row) const {
    return state_->window.window_y(pixel_row, pc_.video.height());
}

}  // namespace console
