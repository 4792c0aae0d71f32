/*
 * Drives VideoAdapter through its public calls and checks what ends up in CGA memory, in the
 * colour tables and in rendered frames. Each test builds its own adapter, so modes, palette and
 * cursor don't carry over.
 */
#include <pc/video_adapter.h>

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(VideoAdapter, KeepsTheMode4MemoryLayoutOfTwoBanks) {
    VideoAdapter video;
    video.set_mode(VideoMode::cga320);
    video.set_pixel(0, 0, 3);
    video.set_pixel(5, 1, 2);
    video.set_pixel(319, 199, 1);
    const auto memory = video.cga_memory();
    EXPECT_EQ(memory[0], 0xC0);         // line 0, leftmost pixel in bits 7-6
    EXPECT_EQ(memory[8192 + 1], 0x20);  // line 1 in the odd bank, pixel 5 in bits 5-4
    EXPECT_EQ(memory[8192 + 80 * 99 + 79], 0x01);
    EXPECT_EQ(video.pixel(5, 1), 2);
    // Pixels 0 and 319 share their bytes with the ends of the span and must survive it.
    video.fill_span(1, 318, 100, 2);  // whole bytes and single pixels
    EXPECT_EQ(video.pixel(0, 100), 0);
    EXPECT_EQ(video.pixel(1, 100), 2);
    EXPECT_EQ(video.pixel(318, 100), 2);
    EXPECT_EQ(video.pixel(319, 100), 0);
}

TEST(VideoAdapter, ShowsEgaPaletteValuesAndTheCgaColours) {
    EXPECT_EQ(ega_rgb(0), 0x000000u);
    EXPECT_EQ(ega_rgb(20), 0xAA5500u);  // the default of attribute 6: brown
    EXPECT_EQ(ega_rgb(25), 0x0055FFu);
    EXPECT_EQ(ega_rgb(63), 0xFFFFFFu);
    EXPECT_EQ(cga_rgb(6), 0xAA5500u);
    VideoAdapter video;
    video.set_mode(VideoMode::ega640);
    EXPECT_EQ(video.colour_rgb(6), 0xAA5500u);
    // 59 is 32+16+8+2+1: full green and blue, but only the weak red bit, giving 55FFFF.
    video.set_palette_register(6, 59);
    EXPECT_EQ(video.colour_rgb(6), 0x55FFFFu);
    video.set_mode(VideoMode::ega640);  // a mode change loads the default palette again
    EXPECT_EQ(video.colour_rgb(6), 0xAA5500u);
}

TEST(VideoAdapter, DrawsTheCursorOnlyWhenAskedAndVisible) {
    VideoAdapter video;
    video.set_cell(2, 3, {'A', 0x1E});  // yellow on blue
    video.show_cursor(2, 3);
    Frame frame = video.render();
    // Copied first, because draw_cursor changes the frame it is given.
    const Frame plain = frame;
    video.draw_cursor(frame);
    int changed = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        if (frame.pixels[i] != plain.pixels[i]) {
            ++changed;
            const int x = static_cast<int>(i % 640);
            const int y = static_cast<int>(i / 640);
            EXPECT_TRUE(x >= 24 && x < 32 && y >= 46 && y < 48) << x << "," << y;
            EXPECT_EQ(frame.pixels[i], 0xFFFF55u);
        }
    }
    EXPECT_GT(changed, 0);
    video.hide_cursor();
    Frame hidden = video.render();
    video.draw_cursor(hidden);
    EXPECT_EQ(hidden.pixels, plain.pixels);
}

}  // namespace
}  // namespace console
