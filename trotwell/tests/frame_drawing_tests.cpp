/*
 * Draws frames from picture files built in memory into an array laid out like the screen's memory,
 * then looks at single bytes of it. Drawing reaches the array only through a callback that takes
 * an offset and a run of bytes, so a test can check both what was written and how often. A frame's
 * first pixel byte lands at offset 1464, where several of the tests look. Bytes that drawing
 * leaves alone stay 0, which is how the tests see that nothing spilled over.
 */
#include "error_codes.h"
#include "frame_drawing.h"
#include "picture_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace trotwell {
namespace {

using testing::picture_bytes;
using testing::TestFrame;
using testing::TestPicture;

// Mode-4 video memory that keeps only what fits, as the machine's does.
struct VideoMemory {
    std::array<std::uint8_t, 16384> bytes{};
    int writes = 0;

    // The returned function holds this object's address, so the object must outlive it and stay in
    // place. A call is counted even if its whole run lies past the end and is dropped.
    VideoWrite writer() {
        return [this](std::size_t offset, std::span<const std::uint8_t> run) {
            ++writes;
            for (std::size_t i = 0; i < run.size() && offset + i < bytes.size(); ++i) {
                bytes[offset + i] = run[i];
            }
        };
    }
};

// A loaded picture together with the file bytes it points into.
struct LoadedPicture {
    explicit LoadedPicture(const TestPicture& test) : file(picture_bytes(test)) {
        const PictureHeader header = parse_header(file);
        code = index_frames(header, file, picture);
    }
    // The picture's view refers to this vector's bytes, so the vector must not be resized or
    // replaced while the picture is in use.
    std::vector<std::uint8_t> file;
    Picture picture;
    std::int16_t code = 0;
};

TEST(LineOffset, EvenLinesInTheFirstBankOddInTheSecond) {
    EXPECT_EQ(line_offset(0), 0u);
    EXPECT_EQ(line_offset(1), 8192u);
    EXPECT_EQ(line_offset(2), 80u);
    EXPECT_EQ(line_offset(36) + frame_left_byte, 1464u);
    EXPECT_EQ(line_offset(37), 8192u + 1440u);
    EXPECT_EQ(line_offset(199), 8192u + 80u * 99u);
}

TEST(FrameDrawing, RowsAlternateBetweenTheBanksFromLine36Column96) {
    LoadedPicture loaded(
        TestPicture{.frames = {TestFrame{.last_row = 2, .row_words = 2, .numbered = true}}});
    ASSERT_EQ(loaded.code, 0);
    VideoMemory video;
    ASSERT_EQ(draw_frame(loaded.picture, 1, video.writer()), 0);
    const std::array<std::size_t, 3> row_starts{1464, 8192 + 1464, 1464 + 80};
    for (std::size_t r = 0; r < row_starts.size(); ++r) {
        for (std::size_t b = 0; b < 4; ++b) {
            // Numbered bytes hold row plus place, so row 2 reads 2, 3, 4, 5; a swapped row or a
            // shifted byte would show.
            EXPECT_EQ(video.bytes[row_starts[r] + b], r + b) << "row " << r << " byte " << b;
        }
        EXPECT_EQ(video.bytes[row_starts[r] - 1], 0);
        EXPECT_EQ(video.bytes[row_starts[r] + 4], 0);
    }
    EXPECT_EQ(video.writes, 3);
}

TEST(FrameDrawing, AFortyWordRowRunsOnTwoLinesBelow) {
    LoadedPicture loaded(
        TestPicture{.frames = {TestFrame{.last_row = 0, .row_words = 40, .numbered = true}}});
    VideoMemory video;
    ASSERT_EQ(draw_frame(loaded.picture, 1, video.writer()), 0);
    // 56 bytes (224 pixels) to the end of line 36, then 24 at the start of line 38.
    EXPECT_EQ(video.bytes[line_offset(36) + 79], 55);
    EXPECT_EQ(video.bytes[line_offset(38)], 56);
    EXPECT_EQ(video.bytes[line_offset(38) + 23], 79);
    EXPECT_EQ(video.bytes[line_offset(38) + 24], 0);
    EXPECT_EQ(video.bytes[line_offset(37)], 0);
}

TEST(FrameDrawing, RowsBelowLine199AreLeftOut) {
    LoadedPicture loaded(
        TestPicture{.frames = {TestFrame{.last_row = 179, .row_words = 1, .numbered = true}}});
    VideoMemory video;
    ASSERT_EQ(draw_frame(loaded.picture, 1, video.writer()), 0);
    EXPECT_EQ(video.writes, 164);  // lines 36 to 199
    EXPECT_EQ(video.bytes[line_offset(199) + 24], 163);
    // Nothing past the shown part of either bank.
    for (std::size_t offset : {8000u, 8191u, 16192u, 16383u}) {
        EXPECT_EQ(video.bytes[offset], 0) << offset;
    }
}

TEST(FrameDrawing, ASmallFrameAfterALargeOneLeavesTheRestStanding) {
    LoadedPicture loaded(
        TestPicture{.frames = {TestFrame{.last_row = 9, .row_words = 4, .fill = 0xFF},
                               TestFrame{.last_row = 1, .row_words = 1, .fill = 0x55}}});
    VideoMemory video;
    ASSERT_EQ(draw_frame(loaded.picture, 1, video.writer()), 0);
    ASSERT_EQ(draw_frame(loaded.picture, 2, video.writer()), 0);
    // The small frame is one word wide, so it replaces just two bytes in each of its two rows.
    EXPECT_EQ(video.bytes[1464], 0x55);
    EXPECT_EQ(video.bytes[1465], 0x55);
    EXPECT_EQ(video.bytes[1466], 0xFF);         // beside the small frame
    EXPECT_EQ(video.bytes[1464 + 80], 0xFF);    // below it (line 38)
    EXPECT_EQ(video.bytes[8192 + 1464], 0x55);  // its second row, line 37
}

TEST(FrameDrawing, FrameNumbersAreClampedToTheFrames) {
    LoadedPicture loaded(TestPicture{.frames = {TestFrame{.fill = 0x11}, TestFrame{.fill = 0x22}}});
    VideoMemory video;
    draw_frame(loaded.picture, 0, video.writer());
    EXPECT_EQ(video.bytes[1464], 0x11);
    draw_frame(loaded.picture, 9, video.writer());
    EXPECT_EQ(video.bytes[1464], 0x22);
}

// The size codes come from drawing, not from indexing, which must accept every case here. Width is
// tested before height, as W 41 with H 201 gives 7320, and the hold flag before both, as a held
// frame with W 0 gives 0.
TEST(FrameDrawing, SizesAndTheHoldFlag) {
    const struct {
        std::string name;
        TestFrame frame;
        std::uint16_t pixel_data_offset;
        std::int16_t code;
        bool drawn;
    } cases[] = {
        {"W 0", TestFrame{.row_words = 0}, 10, 7320, false},
        {"W 41", TestFrame{.row_words = 41}, 10, 7320, false},
        {"W 41 and H 201", TestFrame{.last_row = 201, .row_words = 41}, 10, 7320, false},
        {"H 201", TestFrame{.last_row = 201, .row_words = 1}, 10, 7321, false},
        {"W 40 and H 200", TestFrame{.last_row = 200, .row_words = 40}, 10, 0, true},
        {"held", TestFrame{.row_words = 2, .hold_byte = 'y'}, 10, 0, false},
        {"held with W 0", TestFrame{.row_words = 0, .hold_byte = 'y'}, 10, 0, false},
        {"capital Y does not hold", TestFrame{.row_words = 2, .hold_byte = 'Y'}, 10, 0, true},
        {"flag ignored at offset 12", TestFrame{.row_words = 2, .hold_byte = 'y'}, 12, 0, true},
    };
    for (const auto& c : cases) {
        LoadedPicture loaded(
            TestPicture{.frames = {c.frame}, .pixel_data_offset = c.pixel_data_offset});
        ASSERT_EQ(loaded.code, 0) << c.name;
        VideoMemory video;
        EXPECT_EQ(draw_frame(loaded.picture, 1, video.writer()), c.code) << c.name;
        // The default fill is 0xFF, so the first pixel byte alone tells whether the frame was
        // drawn.
        EXPECT_EQ(video.bytes[1464] == 0xFF, c.drawn) << c.name;
    }
}

}  // namespace
}  // namespace trotwell
