// Where the window puts the emulated screen, how big the first window is,
// and how its place is handed to the next program.
#include <pc/font.h>
#include <scaling/frame_scaler.h>
#include <scaling/screen_geometry.h>
#include <window/frame_changes.h>
#include <window/message_frame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

namespace console {

void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << rect.width << 'x' << rect.height << '+' << rect.x << '+' << rect.y;
}

namespace {

TEST(ScreenGeometry, FitsTheLargest43RectangleCentred) {
    struct Case {
        int width, height;
        ScreenRect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},        // the first window
        {1920, 1080, {240, 0, 1440, 1080}},  // fullscreen, bars left and right
        {800, 800, {0, 100, 800, 600}},      // bars above and below
        {1, 1, {0, 0, 1, 0}},
        {0, 720, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_4_3(c.width, c.height), c.expected) << c.width << 'x' << c.height;
    }
}

TEST(ScreenGeometry, EnlargesByWholeFactorsThenStepsDownLinearly) {
    struct Case {
        int frame_width, frame_height;
        ScreenRect destination;
        Prescale factors;
        bool exact;
    };
    const Case cases[] = {
        {320, 200, {0, 0, 960, 720}, {3, 4}, false},
        {640, 350, {0, 0, 960, 720}, {2, 3}, false},
        {640, 400, {0, 0, 960, 720}, {2, 2}, false},
        {320, 400, {0, 0, 640, 480}, {2, 2}, false},
        {640, 400, {0, 0, 640, 480}, {1, 2}, false},
        {320, 200, {0, 0, 1600, 1200}, {5, 6}, true},  // whole factors fit: no linear step
        {640, 400, {0, 0, 320, 240}, {1, 1}, false},   // smaller than the frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prescale_for(c.frame_width, c.frame_height, c.destination), c.factors)
            << c.frame_width << 'x' << c.frame_height << " to " << c.destination.width;
        EXPECT_EQ(scales_exactly(c.frame_width, c.frame_height, c.destination), c.exact);
    }
}

TEST(ScreenGeometry, FirstWindowFitsTheDesktop) {
    EXPECT_EQ(first_window_size(0, 1920, 1050), (WindowSize{960, 720}));
    EXPECT_EQ(first_window_size(0, 3840, 2100), (WindowSize{960, 720}));
    EXPECT_EQ(first_window_size(0, 1366, 740), (WindowSize{640, 480}));
    EXPECT_EQ(first_window_size(0, 300, 200), (WindowSize{320, 240}));
    EXPECT_EQ(first_window_size(5, 1366, 740), (WindowSize{1600, 1200}));  // PV_SCALE decides
}

TEST(ScreenGeometry, ScreenshotsAre43WithEveryPixelKept) {
    Frame frame{320, 200, std::vector<std::uint32_t>(320 * 200)};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            frame.pixels[y * 320 + x] = static_cast<std::uint32_t>(x << 8 | y);
        }
    }
    const Frame scaled = frame_at_4_3(frame);
    ASSERT_EQ(scaled.width, 640);
    ASSERT_EQ(scaled.height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(scaled.pixels[y * 640 + x],
                      static_cast<std::uint32_t>(x / 2 << 8 | y * 200 / 480))
                << x << ',' << y;
        }
    }
}

TEST(FrameScaler, BlendsOnlyAtPixelEdges) {
    // Whole factors: every output pixel is a copy.
    for (const FrameScaler::Tap& tap : FrameScaler::taps(320, 960)) {
        EXPECT_EQ(tap.weight, 0u);
    }
    // 200 rows on 720: each source row shows, in order, at least twice
    // unblended; blends mix a row with the next.
    const std::vector<FrameScaler::Tap> rows = FrameScaler::taps(200, 720);
    std::vector<int> copies(200, 0);
    int previous = 0;
    for (const FrameScaler::Tap& tap : rows) {
        EXPECT_GE(tap.first, previous);
        previous = tap.first;
        if (tap.weight == 0) {
            ++copies[tap.first];
        } else {
            EXPECT_EQ(tap.second, tap.first + 1);
            EXPECT_LT(tap.weight, 256u);
        }
    }
    EXPECT_EQ(*std::min_element(copies.begin(), copies.end()), 2);
    // Smaller than the frame: plain linear, halfway between pixel pairs.
    for (const FrameScaler::Tap& tap : FrameScaler::taps(640, 320)) {
        EXPECT_EQ(tap.second, tap.first + 1);
        EXPECT_EQ(tap.weight, 128u);
    }
}

TEST(ScreenGeometry, EachScalerPlacesThePicture) {
    struct Case {
        Scaler scaler;
        bool aspect;
        int frame_width, frame_height, output_width, output_height;
        ScreenRect expected;
    };
    const Case cases[] = {
        {Scaler::sharp, true, 320, 200, 960, 720, {0, 0, 960, 720}},
        {Scaler::crt, true, 640, 350, 1920, 1080, {240, 0, 1440, 1080}},
        {Scaler::smooth, false, 320, 200, 960, 720, {0, 60, 960, 600}},  // square pixels
        {Scaler::sharp, false, 640, 350, 960, 720, {0, 97, 960, 525}},
        // Whole multiples of the rows, 4:3 of that wide, at the default window
        // and at 1920 x 1080: 320 x 200, 640 x 350, 40 and 80 columns of text.
        {Scaler::integer, true, 320, 200, 960, 720, {80, 60, 800, 600}},
        {Scaler::integer, true, 640, 350, 960, 720, {13, 10, 933, 700}},
        {Scaler::integer, true, 320, 400, 960, 720, {213, 160, 533, 400}},
        {Scaler::integer, true, 640, 400, 960, 720, {213, 160, 533, 400}},
        {Scaler::integer, true, 320, 200, 1920, 1080, {293, 40, 1333, 1000}},
        {Scaler::integer, true, 640, 350, 1920, 1080, {260, 15, 1400, 1050}},
        {Scaler::integer, true, 320, 400, 1920, 1080, {427, 140, 1066, 800}},
        {Scaler::integer, true, 640, 400, 1920, 1080, {427, 140, 1066, 800}},
        // A narrow window: the multiple whose 4:3 picture fits its width.
        {Scaler::integer, true, 320, 200, 700, 1000, {83, 300, 533, 400}},
        {Scaler::integer, false, 640, 350, 960, 720, {160, 185, 640, 350}},
        {Scaler::integer, false, 320, 200, 1920, 1080, {160, 40, 1600, 1000}},
        // Larger than the window: fitted as the others do.
        {Scaler::integer, true, 640, 350, 320, 240, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_rect(c.output_width, c.output_height, c.frame_width, c.frame_height,
                               c.scaler, c.aspect),
                  c.expected)
            << scaler_name(c.scaler) << ' ' << c.frame_width << 'x' << c.frame_height << " in "
            << c.output_width << 'x' << c.output_height << (c.aspect ? "" : " square");
    }
}

std::vector<std::uint32_t> scaled(const Frame& frame, Scaler scaler, int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    FrameScaler(scaler).scale(frame, width, height, out, width, {0, 0, frame.width, frame.height});
    return out;
}

std::uint32_t grey(std::uint32_t level) {
    return level * 0x010101;
}

// A frame of stripes and noise, and the same with a rectangle of it changed.
Frame patterned(int width, int height, std::uint32_t seed) {
    Frame frame{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t n = static_cast<std::uint32_t>(i) + seed * 0x9E3779B9u;
        frame.pixels[i] = (n * 2654435761u >> 8) & 0xFFFFFF;
    }
    return frame;
}

TEST(FrameScaler, ScalesOnlyWhatChangedAndTheResultIsTheWholeScaling) {
    struct Case {
        Scaler scaler;
        int frame_width, frame_height, width, height;
        ScreenRect changed;
    };
    const Case cases[] = {
        {Scaler::sharp, 320, 200, 960, 720, {96, 37, 192, 106}},
        {Scaler::sharp, 320, 200, 960, 720, {0, 0, 1, 1}},
        {Scaler::sharp, 320, 200, 960, 720, {319, 199, 1, 1}},
        {Scaler::crt, 320, 200, 1440, 1080, {100, 50, 3, 2}},
        {Scaler::crt, 320, 200, 1280, 960, {100, 50, 3, 2}},  // whole copies glow aside
        {Scaler::crt, 640, 350, 1440, 1080, {0, 100, 7, 9}},
        {Scaler::smooth, 320, 200, 1000, 700, {10, 10, 50, 1}},
        {Scaler::integer, 320, 200, 960, 600, {5, 6, 7, 8}},
        {Scaler::sharp, 640, 350, 320, 240, {600, 300, 40, 50}},  // smaller than the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(scaler_name(c.scaler)) + " " + std::to_string(c.changed.x) + "," +
                     std::to_string(c.changed.y));
        const Frame before = patterned(c.frame_width, c.frame_height, 1);
        Frame after = before;
        const Frame other = patterned(c.frame_width, c.frame_height, 77);
        for (int y = c.changed.y; y < c.changed.y + c.changed.height; ++y) {
            for (int x = c.changed.x; x < c.changed.x + c.changed.width; ++x) {
                after.pixels[std::size_t(y) * c.frame_width + x] =
                    other.pixels[std::size_t(y) * c.frame_width + x];
            }
        }
        const std::vector<std::uint32_t> shown = scaled(before, c.scaler, c.width, c.height);
        const std::vector<std::uint32_t> expected = scaled(after, c.scaler, c.width, c.height);
        std::vector<std::uint32_t> out = shown;
        FrameScaler scaler(c.scaler);
        scaler.scale(before, c.width, c.height, out, c.width, {0, 0, 1, 1});  // taps made
        out = shown;
        const ScreenRect written = scaler.scale(after, c.width, c.height, out, c.width, c.changed);
        EXPECT_EQ(out, expected);
        // Nothing outside the rectangle returned was written or had to be.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= written.x && x < written.x + written.width &&
                                    y >= written.y && y < written.y + written.height;
                if (!inside &&
                    shown[std::size_t(y) * c.width + x] != expected[std::size_t(y) * c.width + x]) {
                    ADD_FAILURE() << "changed outside at " << x << "," << y;
                    return;
                }
            }
        }
        EXPECT_LT(std::size_t(written.width) * written.height, out.size() / 2);
    }
}

TEST(FrameChanges, FindsEveryChangedPixelInFewSmallRectangles) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pixels;  // changed, x and y
        std::vector<ScreenRect> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{5, 9}}, {{5, 9, 1, 1}}},
        {"corners of a band", {{0, 8}, {319, 15}}, {{0, 8, 320, 8}}},
        // Near each other in two bands: one rectangle.
        {"two bands joined", {{10, 7}, {11, 8}}, {{10, 7, 2, 2}}},
        // Far apart: one each; the top band's columns are its own.
        {"far apart", {{0, 0}, {300, 190}}, {{0, 0, 1, 1}, {300, 190, 1, 1}}},
        {"same columns far below",
         {{40, 3}, {60, 3}, {40, 120}, {60, 120}},
         {{40, 3, 21, 1}, {40, 120, 21, 1}}},
    };
    const Frame before = patterned(320, 200, 3);
    for (const Case& c : cases) {
        Frame after = before;
        for (auto [x, y] : c.pixels) {
            after.pixels[std::size_t(y) * 320 + x] ^= 0x010000;
        }
        EXPECT_EQ(frame_changes(after, before), c.expected) << c.what;
    }
    // A whole new screen is one rectangle.
    Frame inverted = before;
    for (std::uint32_t& pixel : inverted.pixels) {
        pixel ^= 0xFFFFFF;
    }
    EXPECT_EQ(frame_changes(inverted, before), (std::vector<ScreenRect>{{0, 0, 320, 200}}));
}

TEST(FrameScaler, IntegerCopiesAndSmoothBlendsAcrossThePixel) {
    const Frame frame{2, 1, {0x000000, 0xFFFFFF}};
    // Whole multiples: copies at 2 and 3 times.
    EXPECT_EQ(scaled(frame, Scaler::integer, 4, 2),
              (std::vector<std::uint32_t>{0, 0, grey(255), grey(255), 0, 0, grey(255), grey(255)}));
    EXPECT_EQ(scaled(frame, Scaler::integer, 6, 1),
              (std::vector<std::uint32_t>{0, 0, 0, grey(255), grey(255), grey(255)}));
    // Bilinear: a ramp where sharp keeps the two colours.
    EXPECT_EQ(scaled(frame, Scaler::smooth, 4, 1),
              (std::vector<std::uint32_t>{0, grey(63), grey(191), grey(255)}));
    EXPECT_EQ(scaled(frame, Scaler::sharp, 4, 1),
              (std::vector<std::uint32_t>{0, 0, grey(255), grey(255)}));
    EXPECT_EQ(scaled(frame, Scaler::smooth, 3, 1),
              (std::vector<std::uint32_t>{0, grey(127), grey(255)}));
}

TEST(FrameScaler, CrtDarkensBetweenScanLinesAndGlowsALittle) {
    // A white frame of two rows, 8 output rows each: bright in the middle
    // of a row, about half at its edges, the same for both rows.
    const Frame white{1, 2, {grey(255), grey(255)}};
    const std::vector<std::uint32_t> tall = scaled(white, Scaler::crt, 1, 16);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(tall[y], tall[15 - y]) << y;
        EXPECT_EQ(tall[y], tall[y + 8]) << y;
    }
    EXPECT_GE(tall[4] & 0xFF, 250u);
    EXPECT_LE(tall[0] & 0xFF, 175u);
    EXPECT_GE(tall[0] & 0xFF, 120u);
    EXPECT_LT(tall[0] & 0xFF, tall[2] & 0xFF);
    // One output row a source row: no scan lines, white stays white.
    EXPECT_EQ(scaled(white, Scaler::crt, 1, 2), (std::vector<std::uint32_t>{grey(255), grey(255)}));
    // A lit pixel on black glows faintly into its neighbours.
    const Frame dot{3, 1, {0, 0xFF8000, 0}};
    const std::vector<std::uint32_t> glow = scaled(dot, Scaler::crt, 3, 1);
    EXPECT_GT(glow[0] >> 16, 0u);
    EXPECT_LT(glow[0] >> 16, 16u);
    EXPECT_EQ(glow[0], glow[2]);
    EXPECT_GE(glow[1] >> 16, 0xE0u);
}

TEST(MessageFrame, ShowsTheWholeMessageInABox) {
    std::string message;
    for (int i = 0; i < 30; ++i) {
        message += "word" + std::to_string(i) + ' ';
    }
    message += std::string(100, 'x');  // longer than a line: broken
    const std::string shown = "probe: " + message;
    const Frame frame = message_frame("probe", message);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    // Every character's glyph is drawn once: as many lit pixels as their
    // glyphs have bits.
    const Font& font = font_for_cell_height(16);
    int glyph_bits = 0;
    for (char c : shown) {
        for (std::uint8_t row : font.glyph(static_cast<std::uint8_t>(c))) {
            glyph_bits += std::popcount(row);
        }
    }
    const auto lit = std::count(frame.pixels.begin(), frame.pixels.end(), 0xFFFFFFu);
    EXPECT_EQ(lit, glyph_bits);
    EXPECT_EQ(frame.pixels[0], 0u);  // black around the box
}

}  // namespace
}  // namespace console
