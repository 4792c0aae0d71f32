/*
 * Checks the drawing operations on a video adapter: lines, boxes, circles, flood fill, stored
 * pictures and the mapping from window coordinates to pixels. The drawing tests start from a fresh
 * adapter made by screen_in, draw on it, and read the pixels back, often as a snapshot. Expected
 * pixels come from a separate, simpler rule, such as the ideal line equation or a breadth-first
 * fill, rather than from the operation under test. scatter supplies repeatable noise, so that a
 * stray write or a missed pixel shows up. Most tests run in both graphics modes, which differ in
 * size, colour count and pixel shape.
 */
#include <console/graphics_ops.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace console {
namespace {

constexpr VideoMode graphics_modes[] = {VideoMode::cga320, VideoMode::ega640};

VideoAdapter screen_in(VideoMode mode) {
    VideoAdapter video;
    video.set_mode(mode);
    return video;
}

std::string mode_name(VideoMode mode) {
    return mode == VideoMode::cga320 ? "320x200" : "640x350";
}

// Pixels are stored row by row, so (x, y) is at y * width + x; reference_fill and the radius zero
// test index the result that way.
std::vector<int> snapshot(const VideoAdapter& video) {
    std::vector<int> pixels;
    for (int y = 0; y < video.height(); ++y) {
        for (int x = 0; x < video.width(); ++x) {
            pixels.push_back(video.pixel(x, y));
        }
    }
    return pixels;
}

// Deterministic pixel noise over the whole screen or a rectangle.
void scatter(VideoAdapter& video, std::uint32_t seed, int x0 = 0, int y0 = 0, int w = -1,
             int h = -1) {
    // A negative size means the full screen size counted from x0 and y0, so the defaults fit only
    // an origin of 0,0.
    w = w < 0 ? video.width() : w;
    h = h < 0 ? video.height() : h;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // Unsigned arithmetic wraps by definition, so a seed gives the same noise on every
            // platform.
            seed = seed * 1664525u + 1013904223u;
            // The colour comes from the top byte because the low bits of such a generator repeat
            // quickly; the lowest one merely alternates. The shifted value is 0 to 255, so the
            // remainder is a valid colour.
            video.set_pixel(x, y, static_cast<int>(seed >> 24) % video.colour_count());
        }
    }
}

// ---- lines and boxes ----

struct LineCase {
    int x1, y1, x2, y2;
};

TEST(GraphicsLine, DrawsBothEndsOnePixelPerStepTheSameEitherWay) {
    // Covers a single point, level and upright lines, an exact diagonal, shallow and steep slopes,
    // and lines running up or to the left.
    const LineCase lines[] = {{10, 10, 10, 10},   {5, 20, 60, 20},  {30, 5, 30, 90},
                              {0, 0, 99, 99},     {2, 50, 91, 13},  {40, 0, 47, 150},
                              {155, 56, 160, 46}, {0, 199, 319, 0}, {300, 7, 3, 9}};
    for (const VideoMode mode : graphics_modes) {
        for (const LineCase& l : lines) {
            SCOPED_TRACE(mode_name(mode) + " line " + std::to_string(l.x1) + "," +
                         std::to_string(l.y1) + " to " + std::to_string(l.x2) + "," +
                         std::to_string(l.y2));
            VideoAdapter forward = screen_in(mode);
            VideoAdapter backward = screen_in(mode);
            draw_line(forward, l.x1, l.y1, l.x2, l.y2, 3);
            draw_line(backward, l.x2, l.y2, l.x1, l.y1, 3);
            // Where the ideal line passes midway between two pixels, the choice must not depend on
            // which end the line starts from.
            EXPECT_EQ(snapshot(forward), snapshot(backward));
            EXPECT_EQ(forward.pixel(l.x1, l.y1), 3);
            EXPECT_EQ(forward.pixel(l.x2, l.y2), 3);

            // One pixel per step of the longer axis, within half a pixel of
            // the ideal line.
            const int dx = l.x2 - l.x1, dy = l.y2 - l.y1;
            // The longer axis moves one pixel per step and the distance from the ideal line is
            // measured along the other. For 2,50 to 91,13 the x axis leads with 89 steps against
            // 37.
            const bool x_major = std::abs(dx) >= std::abs(dy);
            int count = 0;
            for (int y = 0; y < forward.height(); ++y) {
                for (int x = 0; x < forward.width(); ++x) {
                    if (forward.pixel(x, y) == 0) {
                        continue;
                    }
                    ++count;
                    // A single point has no slope, and the formula below would divide by zero; the
                    // pixel count still checks it.
                    if (dx == 0 && dy == 0) {
                        continue;
                    }
                    const double off = x_major ? y - (l.y1 + double(x - l.x1) * dy / dx)
                                               : x - (l.x1 + double(y - l.y1) * dx / dy);
                    EXPECT_LE(std::abs(off), 0.5) << "at " << x << "," << y;
                }
            }
            // The extra one is there because both ends are drawn: 2,50 to 91,13 sets 90 pixels and
            // a single point sets 1. Together with the distance limit this rules out gaps and
            // doubled pixels.
            EXPECT_EQ(count, std::max(std::abs(dx), std::abs(dy)) + 1);
        }
    }
}

TEST(GraphicsLine, ClipsToTheSamePixelsAsTheWholeLine) {
    // A line partly off the screen shows exactly the pixels of the same line
    // moved on screen.
    const LineCase lines[] = {
        {-37, 5, 100, 60}, {-37, 60, 100, 5}, {-20, -150, 5, 190}, {-3, 10, 200, 11}};
    for (const VideoMode mode : graphics_modes) {
        for (const LineCase& l : lines) {
            VideoAdapter clipped = screen_in(mode);
            VideoAdapter whole = screen_in(mode);
            // 40 exceeds the furthest start to the left, 37, and 160 exceeds the furthest start
            // above, 150, so the moved lines begin on the screen. Lines that start at a y of 0 or
            // more need no vertical move.
            const int shift_x = 40, shift_y = l.y1 < 0 ? 160 : 0;
            draw_line(clipped, l.x1, l.y1, l.x2, l.y2, 1);
            draw_line(whole, l.x1 + shift_x, l.y1 + shift_y, l.x2 + shift_x, l.y2 + shift_y, 1);
            // The moved screen is read at y + shift_y, so the last shift_y rows have no
            // counterpart and are left out. With a shift of 160 on 320x200, 40 rows are compared.
            for (int y = 0; y < clipped.height() - shift_y; ++y) {
                for (int x = 0; x < clipped.width() - shift_x; ++x) {
                    ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x + shift_x, y + shift_y))
                        << mode_name(mode) << " line from " << l.x1 << "," << l.y1 << " at " << x
                        << "," << y;
                }
            }
        }
    }
}

TEST(GraphicsLine, HugeCoordinatesAreClippedWithoutWalkingThem) {
    for (const VideoMode mode : graphics_modes) {
        SCOPED_TRACE(mode_name(mode));
        VideoAdapter video = screen_in(mode);
        // The distance from INT_MIN to INT_MAX does not fit in an int, so clipping has to work in
        // a wider type, and stepping over the hidden part would take billions of steps.
        draw_line(video, INT_MIN, 10, INT_MAX, 10, 2);
        draw_line(video, -2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000, 1);
        draw_line(video, 5, INT_MIN, 5, INT_MAX, 3);
        draw_line(video, INT_MIN, INT_MIN, INT_MIN, INT_MAX, 3);  // wholly off
        for (int y = 0; y < video.height(); ++y) {
            for (int x = 0; x < video.width(); ++x) {
                // The order of the conditions mirrors the drawing order, last line first: the
                // column at 5 lies over the diagonal, which lies over row 10. So 5,5 is 3 and
                // 10,10 is 1.
                const int expected = x == 5 ? 3 : x == y ? 1 : y == 10 ? 2 : 0;
                ASSERT_EQ(video.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(GraphicsBox, OutlinesAndFillsWithCornersInAnyOrderClipped) {
    struct BoxCase {
        int x1, y1, x2, y2;
    };
    // The first three boxes are the same one with its corners given in different orders. The
    // others run off an edge, shrink to one pixel, span the whole int range, or lie wholly off the
    // screen.
    const BoxCase boxes[] = {{10, 20, 30, 25},
                             {30, 25, 10, 20},
                             {30, 20, 10, 25},
                             {-5, -7, 12, 3},
                             {300, 150, 700, 400},
                             {8, 8, 8, 8},
                             {INT_MIN, 40, INT_MAX, 41},
                             {7, INT_MAX, 9, INT_MIN},
                             {-9, -9, -1, -1}};
    for (const VideoMode mode : graphics_modes) {
        for (const BoxCase& b : boxes) {
            SCOPED_TRACE(mode_name(mode) + " box " + std::to_string(b.x1) + "," +
                         std::to_string(b.y1) + " to " + std::to_string(b.x2) + "," +
                         std::to_string(b.y2));
            VideoAdapter outline = screen_in(mode);
            VideoAdapter filled = screen_in(mode);
            draw_box(outline, b.x1, b.y1, b.x2, b.y2, 2);
            fill_box(filled, b.x1, b.y1, b.x2, b.y2, 1);
            const int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
            const int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
            for (int y = 0; y < outline.height(); ++y) {
                for (int x = 0; x < outline.width(); ++x) {
                    const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                    // Edges belong to the real box, not to its visible part. The box from -5,-7 to
                    // 12,3 shows only column 12 and row 3; no line may appear along the screen
                    // border where it was cut.
                    const bool edge =
                        inside && (x == left || x == right || y == top || y == bottom);
                    ASSERT_EQ(outline.pixel(x, y), edge ? 2 : 0) << x << "," << y;
                    ASSERT_EQ(filled.pixel(x, y), inside ? 1 : 0) << x << "," << y;
                }
            }
        }
    }
}

// ---- circles ----

double y_scale_of(const VideoAdapter& video) {
    // Assumes a picture shown 4 units wide and 3 high. The factor is 0.833 on 320x200 and 0.729 on
    // 640x350, and a circle's height in pixels is its width times this.
    return 4.0 / 3.0 * video.height() / video.width();
}

// Every pixel set lies within the radii, and the figure is mirror-symmetric
// about both axes through the centre.
void expect_within_and_symmetric(const VideoAdapter& video, int cx, int cy, int reach_x,
                                 int reach_y) {
    // The figure must fit on the screen, because the mirror image of every set pixel is read as
    // well. Anything else already drawn would fail the checks.
    for (int y = 0; y < video.height(); ++y) {
        for (int x = 0; x < video.width(); ++x) {
            const int c = video.pixel(x, y);
            if (c == 0) {
                continue;
            }
            EXPECT_LE(std::abs(x - cx), reach_x) << x << "," << y;
            EXPECT_LE(std::abs(y - cy), reach_y) << x << "," << y;
            EXPECT_EQ(video.pixel(2 * cx - x, y), c) << x << "," << y;
            EXPECT_EQ(video.pixel(x, 2 * cy - y), c) << x << "," << y;
        }
    }
}

TEST(GraphicsCircle, RadiusZeroPlotsTheCentreOnly) {
    for (const VideoMode mode : graphics_modes) {
        VideoAdapter video = screen_in(mode);
        draw_circle(video, 100, 50, 0, 3);
        std::vector<int> expected(snapshot(video).size(), 0);
        // The whole screen is compared, so a second pixel anywhere fails too.
        expected[50 * video.width() + 100] = 3;
        EXPECT_EQ(snapshot(video), expected) << mode_name(mode);
    }
}

TEST(GraphicsCircle, ScoreboardTokenIsSmallRoundAndSymmetric) {
    // A token: circles of radius 2, 1 and 0 in colours 1, 2, 3; flatter on
    // 640 x 350, whose pixels are taller.
    struct TokenCase {
        VideoMode mode;
        const char* rows[5];
    };
    const TokenCase cases[] = {
        {VideoMode::cga320, {"..1..", "11211", "12321", "11211", "..1.."}},
        {VideoMode::ega640, {".....", ".121.", "12321", ".121.", "....."}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(mode_name(c.mode));
        VideoAdapter video = screen_in(c.mode);
        // The largest circle comes first so that smaller ones overwrite it. On 640x350 both outer
        // circles reach one row up and down, and the 2 above and below the centre shows only
        // because it is drawn later.
        draw_circle(video, 85, 197, 2, 1);
        draw_circle(video, 85, 197, 1, 2);
        draw_circle(video, 85, 197, 0, 3);
        // The vertical reach is 2 * 0.833 = 1.67, rounded to 2 rows, on 320x200, and 2 * 0.729 =
        // 1.46, rounded to 1, on 640x350.
        expect_within_and_symmetric(video, 85, 197, 2,
                                    static_cast<int>(std::lround(2 * y_scale_of(video))));
        for (int dy = -2; dy <= 2; ++dy) {
            std::string row;
            for (int dx = -2; dx <= 2; ++dx) {
                const int colour = video.pixel(85 + dx, 197 + dy);
                row += colour == 0 ? '.' : static_cast<char>('0' + colour);
            }
            EXPECT_EQ(row, c.rows[dy + 2]) << "row " << dy;
        }
    }
}

TEST(GraphicsCircle, LargeCircleIsClosedWithScaledHeight) {
    for (const VideoMode mode : graphics_modes) {
        SCOPED_TRACE(mode_name(mode));
        VideoAdapter video = screen_in(mode);
        const int cx = 150, cy = 100, radius = 60;
        // This gives 50 rows on 320x200 and 43.75, rounded to 44, on 640x350.
        const int reach_y = static_cast<int>(std::lround(radius * y_scale_of(video)));
        draw_circle(video, cx, cy, radius, 1);
        expect_within_and_symmetric(video, cx, cy, radius, reach_y);
        EXPECT_EQ(video.pixel(cx - radius, cy), 1);
        EXPECT_EQ(video.pixel(cx, cy - reach_y), 1);
        // A closed outline holds a fill in.
        flood_fill(video, cx, cy, 2, 1);
        EXPECT_EQ(video.pixel(cx, cy), 2);
        EXPECT_EQ(video.pixel(0, 0), 0);
        // The first pixel to the right of the outline: a fill that slipped through would reach it.
        EXPECT_EQ(video.pixel(cx + radius + 1, cy), 0);
    }
}

TEST(GraphicsCircle, BadOrFarCirclesAreSafe) {
    for (const VideoMode mode : graphics_modes) {
        SCOPED_TRACE(mode_name(mode));
        VideoAdapter video = screen_in(mode);
        const std::vector<int> blank = snapshot(video);
        // A negative, NaN or infinite radius, and a huge circle around a far centre, must leave
        // the screen blank.
        draw_circle(video, 50, 50, -1, 3);
        draw_circle(video, 50, 50, NAN, 3);
        draw_circle(video, 50, 50, INFINITY, 3);
        draw_circle(video, INT_MIN, INT_MAX, 1e30f, 3);
        EXPECT_EQ(snapshot(video), blank);
        // Centre far to the left, outline crossing the screen at x 50.
        draw_circle(video, -1000, 100, 1050, 3);
        EXPECT_EQ(video.pixel(50, 100), 3);
        EXPECT_EQ(video.pixel(51, 100), 0);
    }
}

// ---- flood fill ----

// Four-connected breadth-first fill: the plain definition the span fill
// must agree with.
std::vector<int> reference_fill(const VideoAdapter& video, int x, int y, int fill, int border) {
    std::vector<int> pixels = snapshot(video);
    const int w = video.width(), h = video.height();
    // A seed off the screen or on a border pixel fills nothing. The range tests come first because
    // the index is valid only after them.
    if (x < 0 || y < 0 || x >= w || y >= h || pixels[y * w + x] == border) {
        return pixels;
    }
    // Pixels are marked when they are queued, so none is queued twice. The marks, not the fill
    // colour, stop the search from going back, which lets it pass through pixels that already had
    // the fill colour.
    std::vector<bool> seen(pixels.size());
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[y * w + x] = true;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        // When fill and border are the same colour, painted pixels start to look like border. That
        // does no harm here, since a painted pixel is already marked as seen.
        pixels[py * w + px] = fill;
        const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] ||
                pixels[ny * w + nx] == border) {
                continue;
            }
            seen[ny * w + nx] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return pixels;
}

// The apex is at 160,46 and the base runs along row 56 from x 155 to 165. The fill tests depend on
// these positions for their seeds and for the probes just outside.
void pointer_triangle(VideoAdapter& video) {
    draw_line(video, 155, 56, 160, 46, 2);
    draw_line(video, 160, 46, 165, 56, 2);
    draw_line(video, 165, 56, 155, 56, 2);
}

// draw prepares the scene, x and y are the seed, and border is the one colour that stops the fill.
struct FillCase {
    const char* name;
    VideoMode mode;
    std::function<void(VideoAdapter&)> draw;
    int x, y, fill, border;
};

TEST(GraphicsFloodFill, AgreesWithThePlainDefinition) {
    // The last three cases start on the triangle's apex, left of the screen, and on row 350, one
    // below the last row; they must change nothing.
    const FillCase cases[] = {
        {"pointer triangle", VideoMode::cga320, pointer_triangle, 160, 54, 2, 2},
        {"triangle with a gap leaks", VideoMode::ega640,
         [](VideoAdapter& v) {
             draw_line(v, 100, 300, 300, 20, 9);
             draw_line(v, 300, 20, 500, 300, 9);
             draw_line(v, 500, 300, 100, 300, 9);
             // Takes one pixel out of the base, enough for the fill to escape to the rest of the
             // screen.
             v.set_pixel(300, 300, 0);
         },
         300, 200, 4, 9},
        {"fill-coloured wall inside is spread through", VideoMode::ega640,
         [](VideoAdapter& v) {
             draw_box(v, 20, 20, 200, 120, 15);
             // The wall closes off the box from top to bottom in the fill colour. A fill that
             // stopped at its own colour would never reach the right part.
             draw_line(v, 110, 21, 110, 119, 5);
             draw_circle(v, 60, 70, 20, 5);
         },
         30, 30, 5, 15},
        {"serpentine between comb teeth", VideoMode::cga320,
         [](VideoAdapter& v) {
             draw_box(v, 0, 0, 319, 199, 1);
             for (int x = 10; x < 310; x += 10) {
                 // Odd teeth hang from the top and leave rows 185 to 198 open; even ones stand on
                 // the bottom and leave rows 1 to 14. The fill has to run down one corridor and up
                 // the next across the whole width.
                 const bool from_top = x / 10 % 2 == 1;
                 draw_line(v, x, from_top ? 0 : 15, x, from_top ? 184 : 199, 1);
             }
             // Noise over part of two teeth and their corridors adds broken walls and small
             // pockets to the long path.
             scatter(v, 7, 150, 150, 20, 20);
         },
         5, 100, 3, 1},
        {"noise with islands", VideoMode::cga320, [](VideoAdapter& v) { scatter(v, 42); }, 160, 100,
         2, 1},
        {"seed on the border", VideoMode::cga320, pointer_triangle, 160, 46, 3, 2},
        {"seed off the screen", VideoMode::ega640, [](VideoAdapter&) {}, -1, 10, 3, 2},
        {"seed below the screen", VideoMode::ega640, [](VideoAdapter&) {}, 10, 350, 3, 2},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAdapter video = screen_in(c.mode);
        c.draw(video);
        // Must be worked out before flood_fill runs, because it reads the scene from the same
        // adapter.
        const std::vector<int> expected = reference_fill(video, c.x, c.y, c.fill, c.border);
        flood_fill(video, c.x, c.y, c.fill, c.border);
        EXPECT_EQ(snapshot(video), expected);
    }
}

TEST(GraphicsFloodFill, TriangleFillStaysInsideAndGapLeaksEverywhere) {
    VideoAdapter closed = screen_in(VideoMode::cga320);
    pointer_triangle(closed);
    flood_fill(closed, 160, 54, 2, 2);
    EXPECT_EQ(closed.pixel(160, 50), 2);
    // The three empty probes touch the outline at a base corner, above the apex and below the
    // base, where a leak would show first.
    EXPECT_EQ(closed.pixel(154, 56), 0);
    EXPECT_EQ(closed.pixel(160, 45), 0);
    EXPECT_EQ(closed.pixel(160, 57), 0);

    VideoAdapter open = screen_in(VideoMode::cga320);
    pointer_triangle(open);
    // Opens the middle of the base. The fill then has a way out, so no pixel may keep colour 0:
    // each is either filled with 1 or part of the outline in 2.
    open.set_pixel(160, 56, 0);
    flood_fill(open, 160, 54, 1, 2);
    for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x) {
            ASSERT_NE(open.pixel(x, y), 0) << x << "," << y;
        }
    }
}

// ---- stored pictures ----

TEST(GraphicsPicture, StoresWidthInBitsHeightAndPackedRows) {
    VideoAdapter cga = screen_in(VideoMode::cga320);
    // Two bits per pixel, leftmost pixel in the highest bits: 1, 2, 3, 0 pack to 01 10 11 00 =
    // 0x6C, and the last 2 to 10 followed by zero padding = 0x80. The header gives 5 * 2 = 10 bits
    // and one row.
    const int cga_row[] = {1, 2, 3, 0, 2};
    for (int i = 0; i < 5; ++i) {
        cga.set_pixel(10 + i, 20, cga_row[i]);
    }
    EXPECT_EQ(capture_picture(cga, 14, 20, 10, 20), (StoredPicture{10, 0, 1, 0, 0x6C, 0x80}));

    VideoAdapter ega = screen_in(VideoMode::ega640);
    // Four bits per pixel: the upper row packs to A5 F0 and the reversed lower row to F5 A0. Each
    // row starts on a new byte, and the unused half byte is zero.
    const int ega_row[] = {0xA, 0x5, 0xF};
    for (int i = 0; i < 3; ++i) {
        ega.set_pixel(600 + i, 340, ega_row[i]);
        ega.set_pixel(600 + i, 341, ega_row[2 - i]);
    }
    EXPECT_EQ(capture_picture(ega, 600, 341, 602, 340),
              (StoredPicture{12, 0, 2, 0, 0xA5, 0xF0, 0xF5, 0xA0}));

    // A tile of 18 x 17: 36 bits, rows of 5 bytes.
    EXPECT_EQ(capture_picture(cga, 66, 147, 83, 163).size(), 4u + 17 * 5);
}

TEST(GraphicsPicture, CaptureIsClippedToTheScreen) {
    for (const VideoMode mode : graphics_modes) {
        SCOPED_TRACE(mode_name(mode));
        VideoAdapter video = screen_in(mode);
        scatter(video, 3);
        const int bpp = mode == VideoMode::cga320 ? 2 : 4;
        // Only columns 0 to 3 and rows 0 to 2 are on the screen, so the picture is 4 x 3 and its
        // width field is 8 or 16 bits.
        const StoredPicture corner = capture_picture(video, 3, 2, -5, -5);
        // Header fields are 16 bits with the low byte first; the shift binds tighter than the
        // bitwise or.
        EXPECT_EQ(corner[0] | corner[1] << 8, 4 * bpp);
        EXPECT_EQ(corner[2] | corner[3] << 8, 3);
        VideoAdapter copy = screen_in(mode);
        ASSERT_TRUE(put_picture(copy, 0, 0, corner, PutMode::replace));
        EXPECT_EQ(capture_picture(copy, 0, 0, 3, 2), corner);
        // An area with no pixel on the screen gives a header of zeros and no data, which
        // put_picture refuses as "empty".
        EXPECT_EQ(capture_picture(video, -10, -10, -1, -1), (StoredPicture{0, 0, 0, 0}));
        EXPECT_EQ(capture_picture(video, INT_MAX, 0, video.width(), 5),
                  (StoredPicture{0, 0, 0, 0}));
    }
}

struct Region {
    VideoMode mode;
    int x, y, w, h;
};

TEST(GraphicsPicture, PutReplacesInvertsAndCombinesWhatWasCaptured) {
    // The sizes include rows that end inside a byte, such as 13 pixels * 2 = 26 bits, a row of
    // full screen width, and an area that ends on the last row, 333 + 17 = 350.
    const Region regions[] = {{VideoMode::cga320, 66, 147, 18, 17},
                              {VideoMode::cga320, 154, 46, 13, 12},
                              {VideoMode::cga320, 0, 57, 320, 1},
                              {VideoMode::ega640, 32, 17, 88, 52},
                              {VideoMode::ega640, 601, 333, 15, 17}};
    for (const Region& r : regions) {
        SCOPED_TRACE(mode_name(r.mode) + " " + std::to_string(r.w) + "x" + std::to_string(r.h));
        VideoAdapter drawn = screen_in(r.mode);
        // Only the region gets noise and the rest stays 0, so the full comparison after the
        // replace also shows that nothing outside was written.
        scatter(drawn, 11, r.x, r.y, r.w, r.h);
        const StoredPicture picture =
            capture_picture(drawn, r.x + r.w - 1, r.y + r.h - 1, r.x, r.y);
        const int max_colour = drawn.colour_count() - 1;

        VideoAdapter replaced = screen_in(r.mode);
        ASSERT_TRUE(put_picture(replaced, r.x, r.y, picture, PutMode::replace));
        EXPECT_EQ(snapshot(replaced), snapshot(drawn));

        VideoAdapter background = screen_in(r.mode);
        scatter(background, 99);
        VideoAdapter combined = background;
        VideoAdapter inverted = background;
        ASSERT_TRUE(put_picture(combined, r.x, r.y, picture, PutMode::exclusive_or));
        ASSERT_TRUE(put_picture(inverted, r.x, r.y, picture, PutMode::invert));
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                const int under = background.pixel(x, y);
                const int stored = drawn.pixel(x, y);
                ASSERT_EQ(combined.pixel(x, y), inside ? under ^ stored : under) << x << "," << y;
                // Inverting ignores what was on the screen and stores the highest colour minus the
                // picture's: a stored 1 becomes 2 on 320x200 and 14 on 640x350.
                ASSERT_EQ(inverted.pixel(x, y), inside ? max_colour - stored : under)
                    << x << "," << y;
            }
        }
        // Combining the same picture a second time cancels the first, which restores the
        // background exactly.
        ASSERT_TRUE(put_picture(combined, r.x, r.y, picture, PutMode::exclusive_or));
        EXPECT_EQ(snapshot(combined), snapshot(background));
    }
}

TEST(GraphicsPicture, TileCaptureAndExclusiveOrPutClearsTheArea) {
    VideoAdapter video = screen_in(VideoMode::cga320);
    for (int k = 0; k <= 6; ++k) {
        // Nested outlines with colours that run 3, 2, 1, 0, 3, 2, 1 from the outside in. The
        // probes below hit the corners of k 0, 3 and 6.
        draw_box(video, 66 + k, 147 + k, 83 - k, 163 - k, (3 - k % 4 + 4) % 4);
    }
    const StoredPicture tile = capture_picture(video, 66, 147, 83, 163);
    EXPECT_EQ(video.pixel(66, 147), 3);
    EXPECT_EQ(video.pixel(69, 160), 0);
    EXPECT_EQ(video.pixel(72, 153), 1);
    ASSERT_TRUE(put_picture(video, 66, 147, tile, PutMode::exclusive_or));
    EXPECT_EQ(snapshot(video), snapshot(screen_in(VideoMode::cga320)));
    // A picture at the start of a larger store: the bytes after it are not
    // part of it.
    StoredPicture store = tile;
    // The tile itself takes 89 bytes. The 0xFF bytes after it would show up as pixels of colour 3
    // if they were read.
    store.resize(8204, 0xFF);
    ASSERT_TRUE(put_picture(video, 30, 60, store, PutMode::exclusive_or));
    // The area was blank, and exclusive or with 0 leaves the stored colours, so capturing it gives
    // the tile back.
    EXPECT_EQ(capture_picture(video, 30, 60, 47, 76), tile);
    EXPECT_EQ(video.pixel(48, 60), 0);
    EXPECT_EQ(video.pixel(30, 77), 0);
}

TEST(GraphicsPicture, ClipArtBufferPutInvertedShowsInkBlackOnWhite) {
    // 88 x 52 one-bit graphic, each byte expanded to 16 bits: a 1 bit becomes
    // pixel value 3, first byte the pixels of bits 7 to 4.
    StoredPicture buffer{176, 0, 52, 0};
    std::vector<bool> ink;
    // 88 pixels are 11 bytes a row, times 52 rows is 572 bytes. After doubling, a row is 176 bits,
    // the width in the header.
    for (int j = 0; j < 572; ++j) {
        const int byte = (j * 37 + j / 11) & 0xFF;
        int expanded = 0;
        for (int bit = 7; bit >= 0; --bit) {
            const bool set = (byte >> bit & 1) != 0;
            // Doubles each bit: 0x25, or 0010 0101, becomes 0000 1100 0011 0011 = 0x0C33. The high
            // byte is stored first so that the left pixels come first.
            expanded = expanded << 2 | (set ? 3 : 0);
            ink.push_back(set);
        }
        buffer.push_back(static_cast<std::uint8_t>(expanded >> 8));
        buffer.push_back(static_cast<std::uint8_t>(expanded & 0xFF));
    }
    VideoAdapter video = screen_in(VideoMode::cga320);
    ASSERT_TRUE(put_picture(video, 224, 145, buffer, PutMode::invert));
    for (int y = 0; y < 52; ++y) {
        for (int x = 0; x < 88; ++x) {
            // Inverting turns the stored 3 of an ink bit into 0 and the stored 0 of the paper into
            // 3.
            ASSERT_EQ(video.pixel(224 + x, 145 + y), ink[y * 88 + x] ? 0 : 3) << x << "," << y;
        }
    }
    EXPECT_EQ(video.pixel(223, 145), 0);
    EXPECT_EQ(video.pixel(224 + 88, 145), 0);
}

TEST(GraphicsPicture, MalformedPicturesAreRefused) {
    struct BadCase {
        const char* name;
        VideoMode mode;
        StoredPicture picture;
    };
    // "one byte short" needs 2 rows of 2 bytes but has 3. "huge header" claims 65535 rows of 8192
    // bytes and has 4. In the last two, the width is not a multiple of the 2 or 4 bits of a pixel.
    const BadCase cases[] = {
        {"no header", VideoMode::cga320, {}},
        {"half a header", VideoMode::cga320, {8, 0, 1}},
        {"empty", VideoMode::cga320, {0, 0, 0, 0}},
        {"no rows", VideoMode::ega640, {8, 0, 0, 0, 0xFF}},
        {"one byte short", VideoMode::cga320, {10, 0, 2, 0, 1, 2, 3}},
        {"huge header", VideoMode::ega640, {0xFC, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}},
        {"odd bits on 320x200", VideoMode::cga320, {3, 0, 1, 0, 0xFF}},
        {"six bits on 640x350", VideoMode::ega640, {6, 0, 1, 0, 0xFF}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAdapter video = screen_in(c.mode);
        scatter(video, 5);
        // A refusal must leave the noise untouched, so the size check has to come before any pixel
        // is written.
        const std::vector<int> before = snapshot(video);
        for (const PutMode mode : {PutMode::replace, PutMode::invert, PutMode::exclusive_or}) {
            EXPECT_FALSE(put_picture(video, 0, 0, c.picture, mode));
        }
        EXPECT_EQ(snapshot(video), before);
    }
    VideoAdapter text;
    // This picture is well formed for both graphics modes; it is refused because the adapter was
    // never put into one.
    EXPECT_FALSE(put_picture(text, 0, 0, StoredPicture{8, 0, 1, 0, 0xFF}, PutMode::replace));
}

TEST(GraphicsPicture, PicturesPartlyOffTheScreenAreClipped) {
    for (const VideoMode mode : graphics_modes) {
        VideoAdapter source = screen_in(mode);
        scatter(source, 21, 0, 0, 21, 10);
        const StoredPicture picture = capture_picture(source, 0, 0, 20, 9);
        const int w = source.width(), h = source.height();
        // Some places leave a sliver: 5,-9 shows only the picture's last row and -20,h-1 a single
        // pixel. Others lie wholly off the screen, where the put still returns true and changes
        // nothing.
        const std::pair<int, int> places[] = {{-5, -3},     {w - 7, h - 4}, {-1000, 5},
                                              {5, -9},      {w, h},         {INT_MIN, INT_MIN},
                                              {INT_MAX, 0}, {-20, h - 1}};
        for (const auto& [px, py] : places) {
            SCOPED_TRACE(mode_name(mode) + " at " + std::to_string(px) + "," + std::to_string(py));
            VideoAdapter video = screen_in(mode);
            scatter(video, 77);
            const VideoAdapter before = video;
            ASSERT_TRUE(put_picture(video, px, py, picture, PutMode::replace));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Subtracting INT_MIN from a screen position would overflow an int, so the
                    // picture offsets are computed in 64 bits.
                    const std::int64_t sx = std::int64_t{x} - px, sy = std::int64_t{y} - py;
                    const bool inside = sx >= 0 && sx < 21 && sy >= 0 && sy < 10;
                    const int expected =
                        inside ? source.pixel(static_cast<int>(sx), static_cast<int>(sy))
                               : before.pixel(x, y);
                    ASSERT_EQ(video.pixel(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

// ---- window coordinates ----

TEST(GraphicsWindow, MapsTheLandscapeWindowOntoBothScreens) {
    struct Point {
        float x, y;
        int cga_x, cga_y, ega_x, ega_y;
    };
    // x -10..450 and y -250..100; (220, -75) is the middle, half a pixel
    // from both neighbours, and rounds away from zero.
    const Point points[] = {{-10, 100, 0, 0, 0, 0},         {450, -250, 319, 199, 639, 349},
                            {-10, -250, 0, 199, 0, 349},    {450, 100, 319, 0, 639, 0},
                            {220, -75, 160, 100, 320, 175}, {105, 0, 80, 57, 160, 100}};
    GraphicsWindow window;
    window.set(-10, -250, 450, 100);
    // The same window with its corners swapped must give the same mapping, so the order of the
    // corners does not matter.
    GraphicsWindow reversed;
    reversed.set(450, 100, -10, -250);
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // The window spans width - 1 pixel steps, so both edges land on the screen. For x 105 that
        // is 115 / 460 * 319 = 79.75, rounded to 80.
        EXPECT_EQ(window.pixel_x(p.x, 320), p.cga_x);
        // Window y grows upwards while rows grow downwards: y 0 is 100 / 350 * 199 = 56.9 down
        // from the top, row 57.
        EXPECT_EQ(window.pixel_y(p.y, 200), p.cga_y);
        EXPECT_EQ(window.pixel_x(p.x, 640), p.ega_x);
        EXPECT_EQ(window.pixel_y(p.y, 350), p.ega_y);
        EXPECT_EQ(reversed.pixel_x(p.x, 640), p.ega_x);
        EXPECT_EQ(reversed.pixel_y(p.y, 350), p.ega_y);
    }
}

TEST(GraphicsWindow, RowsAndWindowYConvertBackAndForth) {
    GraphicsWindow window;
    window.set(-10, -250, 450, 100);
    for (const int height : {200, 350}) {
        SCOPED_TRACE(height);
        for (int row = 0; row < height; ++row) {
            // A row turned into window y and back must return exactly, so float error may not push
            // it over a rounding boundary.
            ASSERT_EQ(window.pixel_y(window.window_y(row, height), height), row);
        }
        // Rounding to a row moves a point by half a row at most: 350 / 199 / 2 = 0.88 window units
        // at height 200 and 0.50 at 350. The small addition below allows for float error.
        const float half_row = 350.0f / (height - 1) / 2;
        for (float y = -250; y <= 100; y += 0.75f) {
            ASSERT_NEAR(window.window_y(window.pixel_y(y, height), height), y, half_row + 1e-3f);
        }
    }
}

TEST(GraphicsWindow, BadWindowsAreIgnoredAndFarPointsClamped) {
    GraphicsWindow window;
    // A window without width, or with a NaN or infinite corner, is not taken over, so none becomes
    // active.
    window.set(1, 0, 1, 10);
    window.set(0, NAN, 10, 10);
    window.set(0, 0, INFINITY, 10);
    EXPECT_FALSE(window.active());
    // Without a window, coordinates are pixels, rounded half away from zero.
    EXPECT_EQ(window.pixel_x(12.5f, 320), 13);
    // Without a window y is not flipped and is not limited to the screen.
    EXPECT_EQ(window.pixel_y(-12.5f, 200), -13);

    window.set(-10, -250, 450, 100);
    // Windows without width or height leave the earlier one in force, as the unchanged edge
    // positions below show.
    window.set(5, 0, 5, 10);
    window.set(0, 3, 10, 3);
    EXPECT_TRUE(window.active());
    EXPECT_EQ(window.pixel_x(450, 320), 319);
    EXPECT_EQ(window.pixel_y(-250, 200), 199);

    // Far points stop at a million either way, which keeps the conversion to int in range.
    EXPECT_EQ(window.pixel_x(1e30f, 640), 1'000'000);
    EXPECT_EQ(window.pixel_x(-1e30f, 640), -1'000'000);
    // The sign changes because y is flipped: infinitely far down in the window is far below the
    // last row.
    EXPECT_EQ(window.pixel_y(-INFINITY, 350), 1'000'000);
    // No particular pixel is expected for NaN, only one within the same limits.
    const int nan_x = window.pixel_x(NAN, 640);
    EXPECT_LE(std::abs(nan_x), 1'000'000);

    // A line between far window points still draws its visible part.
    VideoAdapter video = screen_in(VideoMode::ega640);
    // The ends become -1,000,000 and 1,000,000 on row 100, so clipping leaves the complete row
    // visible.
    draw_line(video, window.pixel_x(-1e30f, 640), window.pixel_y(0, 350),
              window.pixel_x(1e30f, 640), window.pixel_y(0, 350), 7);
    const int row = window.pixel_y(0, 350);
    for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(video.pixel(x, row), 7) << x;
    }

    window.off();
    EXPECT_FALSE(window.active());
    // With the window off, a row is its own y again.
    EXPECT_EQ(window.window_y(17, 200), 17.0f);
}

}  // namespace
}  // namespace console
