// Drawing on the graphics screens, in pixel coordinates. Everything is
// clipped to the screen: nothing is read or written outside it.
#pragma once

#include <pc/video_adapter.h>

#include <console/console.h>

#include <cstdint>
#include <span>

namespace console {

void draw_line(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour);
void draw_box(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour);
void fill_box(VideoAdapter& video, int x1, int y1, int x2, int y2, int colour);
// The radius is along x; along y it is scaled by the screen's aspect, 4/3
// times rows over columns of pixels (5/6 on 320 x 200). Radius 0 plots the
// centre.
void draw_circle(VideoAdapter& video, int x, int y, float radius, int colour);
// Spreads from the point over every pixel that is not the border colour;
// nothing happens when the point is outside or on the border colour.
void flood_fill(VideoAdapter& video, int x, int y, int fill, int border);
// The rectangle (corners in any order, clipped to the screen) as a stored
// picture: width in bits, height, byte-aligned rows.
StoredPicture capture_picture(const VideoAdapter& video, int x1, int y1, int x2, int y2);
// Puts a stored picture with its top-left corner at the point; parts off the
// screen are clipped. False (nothing drawn) when the header's sizes do not
// fit the data or the picture's pixel size does not match the screen.
bool put_picture(VideoAdapter& video, int x, int y, std::span<const std::uint8_t> picture,
                 PutMode mode);

// Window coordinates: x1..x2 across, y1..y2 from the bottom row up; each
// mapped linearly onto the pixel columns 0..W-1 and rows H-1..0, rounded to
// the nearest pixel.
class GraphicsWindow {
public:
    void set(float x1, float y1, float x2, float y2);
    void off() { active_ = false; }
    bool active() const { return active_; }
    int pixel_x(float x, int screen_width) const;
    int pixel_y(float y, int screen_height) const;
    float window_y(int pixel_row, int screen_height) const;

private:
    // Pixels per window unit for a screen size, kept for the last size asked.
    struct Scale {
        int size = 0;
        double pixels_per_unit = 0;
    };
    static double scale_for(Scale& scale, int size, double span);

    bool active_ = false;
    float x_min_ = 0, x_max_ = 1, y_min_ = 0, y_max_ = 1;
    mutable Scale x_scale_, y_scale_;
};

}  // namespace console
