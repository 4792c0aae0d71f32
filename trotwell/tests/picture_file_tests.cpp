/*
 * Packs small picture files in memory, damages one thing at a time, and checks the code that
 * loading gives back, where 0 means the file was accepted. The load helpers run parse_header,
 * check_header and index_frames in turn and stop at the first code that is not 0. The
 * PictureHeader tests cover the header fields and which check wins; the PictureFile tests cover
 * the frame table and the data it points into.
 */
#include "error_codes.h"
#include "frame_drawing.h"
#include "picture_builder.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace trotwell {
namespace {

using testing::picture_bytes;
using testing::TestFrame;
using testing::TestPicture;

// What loading makes of a file: the header checks on its first 26 bytes,
// then the frame table over all of it.
std::int16_t load(const std::vector<std::uint8_t>& file, Picture& picture) {
    // A file shorter than the header gives a shorter span, since asking first() for more bytes
    // than there are is undefined. check_header therefore gets the number of bytes really present.
    const auto header_bytes = std::span(file).first(std::min(file.size(), picture_header_bytes));
    const PictureHeader header = parse_header(header_bytes);
    // Any code but 0 counts as true here and ends the load before the frame table is built.
    if (const std::int16_t code = check_header(header, header_bytes.size())) {
        return code;
    }
    return index_frames(header, file, picture);
}

std::int16_t load(const std::vector<std::uint8_t>& file) {
    Picture picture;
    return load(file, picture);
}

// Two rows a frame, as last_row is the number of the last row counted from 0.
TestPicture frames_of(int count) {
    return TestPicture{.frames = std::vector<TestFrame>(count, TestFrame{.last_row = 1})};
}

// The last three cases each have two faults, and the code expected shows which check comes first:
// the frame count before the zero word, and the zero word before the file length.
TEST(PictureHeader, ChecksComeInTheirOrder) {
    const auto with = [](auto change) {
        TestPicture picture = frames_of(1);
        change(picture);
        return picture_bytes(picture);
    };
    // The frame count is the byte at offset 8. A file of 8 bytes ends just before it and gets
    // 8998, the same code as a count of 0.
    const struct {
        std::string name;
        std::vector<std::uint8_t> file;
        std::int16_t code;
    } cases[] = {
        {"empty file", {}, 8998},
        {"5 bytes", {40, 0, 0, 0, 0}, 8998},
        {"8 bytes", {40, 0, 0, 0, 0, 0, 0, 0}, 8998},
        {"26 frames", picture_bytes(frames_of(26)), 0},
        {"27 frames", picture_bytes(frames_of(27)), 8999},
        {"0 frames", with([](TestPicture& p) { p.frame_count = 0; }), 8998},
        {"zero word", with([](TestPicture& p) { p.zero_word = 1; }), 8522},
        {"length 30", with([](TestPicture& p) { p.file_length = 30; }), 8523},
        {"27 frames and zero word", with([](TestPicture& p) {
             p.frame_count = 27;
             p.zero_word = 0x100;
         }),
         8999},
        {"0 frames and length 30", with([](TestPicture& p) {
             p.frame_count = 0;
             p.file_length = 30;
         }),
         8998},
        {"zero word and length 30", with([](TestPicture& p) {
             p.zero_word = 7;
             p.file_length = 30;
         }),
         8522},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.file), c.code) << c.name;
    }
}

TEST(PictureHeader, LengthThirtyIsRefusedWhateverTheFileHolds) {
    // A real file of 30 bytes: one frame of one row of 2 bytes.
    TestPicture picture{.frames = {TestFrame{.last_row = 0, .row_words = 1}}};
    auto file = picture_bytes(picture);
    ASSERT_EQ(file.size(), 38u);
    // The packed file is 26 header bytes, 10 of frame header and 2 of pixels. Cutting it to 30 and
    // writing 30 as its length makes the two agree, so 8523 cannot come from a mismatch between
    // them.
    file.resize(30);
    testing::put_word(file, 0, 30);
    EXPECT_EQ(load(file), 8523);
}

TEST(PictureHeader, OddOffsetsHoldTheFrameAndPixelOffsets) {
    // Both words start at odd offsets, next to each other. Four different byte values show up a
    // swap of the two fields or of the bytes within one.
    std::vector<std::uint8_t> bytes(26, 0);
    testing::put_word(bytes, 11, 0x1234);
    testing::put_word(bytes, 13, 0x5678);
    const PictureHeader header = parse_header(bytes);
    EXPECT_EQ(header.first_frame_offset, 0x1234);
    EXPECT_EQ(header.pixel_data_offset, 0x5678);
}

// Files the header checks let through but that do not hold what they
// promise never get as far as drawing.
TEST(PictureFile, FilesThatDoNotHoldWhatTheyPromiseAreRefused) {
    // The change is made before packing; faults that need the finished bytes are put in
    // afterwards, as for short_file and far_rows.
    const auto one_frame = [](TestFrame frame, auto change) {
        TestPicture picture{.frames = {frame}};
        change(picture);
        return picture_bytes(picture);
    };
    const auto same = [](TestPicture&) {};
    // Four rows of 4 bytes, so the whole file is 26 + 10 + 16 = 52 bytes. The cases below are
    // measured against this: a frame header at 45 would end at 55, and 15 pixel bytes are one too
    // few.
    const TestFrame small{.last_row = 3, .row_words = 2};
    auto nine_bytes = one_frame(small, same);
    // Nine bytes just reach the frame count, so this file passes the check that stops one of 8
    // bytes and fails with 77 instead.
    nine_bytes.resize(9);
    const auto length_20 = one_frame(small, [](TestPicture& p) { p.file_length = 20; });
    auto short_file = one_frame(small, same);
    // The length word was written before the last byte went, so it now promises one byte more than
    // there is.
    short_file.pop_back();
    // The length of the first frame puts the second at 26 + 60000, far past the end.
    auto chain_beyond = picture_bytes(TestPicture{
        .frames = {TestFrame{.last_row = 0, .length = 60000}, TestFrame{.last_row = 0}}});
    auto far_rows = one_frame(small, same);
    testing::put_word(far_rows, 13, 40000);
    const struct {
        std::string name;
        std::vector<std::uint8_t> file;
        std::int16_t code;
    } cases[] = {
        {"9 bytes", nine_bytes, 77},
        {"file length below 26", length_20, 8523},
        {"shorter than its length", short_file, 77},
        {"first frame beyond the data",
         one_frame(small, [](TestPicture& p) { p.first_frame_offset = 5000; }), 8999},
        {"first frame header cut",
         one_frame(small, [](TestPicture& p) { p.first_frame_offset = 45; }), 8999},
        {"frame chain beyond the data", chain_beyond, 8999},
        {"more frames than the file holds",
         one_frame(small, [](TestPicture& p) { p.frame_count = 3; }), 8999},
        {"rows beyond the data",
         one_frame(TestFrame{.last_row = 3, .row_words = 2, .pixel_bytes = 15}, same), 8999},
        {"pixel data offset 0", one_frame(small, [](TestPicture& p) { p.pixel_data_offset = 0; }),
         8522},
        {"pixel data offset past the rows", far_rows, 8999},
        // Rows that are never drawn need not be there.
        {"held frame without rows",
         one_frame(TestFrame{.last_row = 99, .row_words = 40, .hold_byte = 'y', .pixel_bytes = 0},
                   same),
         0},
        {"frame too wide to draw",
         one_frame(TestFrame{.last_row = 0, .row_words = 41, .pixel_bytes = 0}, same), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.file), c.code) << c.name;
    }
}

TEST(PictureFile, FrameTableFollowsTheFrameLengths) {
    const TestPicture test{.frames = {TestFrame{.last_row = 0, .row_words = 1},
                                      TestFrame{.last_row = 2, .row_words = 3, .length = 100},
                                      TestFrame{.last_row = 0, .row_words = 1}},
                           .first_frame_offset = 26};
    auto file = picture_bytes(test);
    // The second frame claims 100 bytes: the third lies that far after it.
    const std::size_t second = 26 + 12;
    // The second frame really takes 28 bytes: a 10-byte header and three rows of 6. The filler
    // brings it to the 100 it claims, so a table built from row sizes would find the third frame
    // at 66, in the filler, and not at 138.
    std::vector<std::uint8_t> padded(file.begin(), file.begin() + second + 28);
    padded.resize(second + 100, 0xEE);
    padded.insert(padded.end(), file.begin() + second + 28, file.end());
    // The 72 filler bytes made the file longer, so its length word has to be written again.
    testing::put_word(padded, 0, static_cast<std::uint16_t>(padded.size()));
    Picture picture;
    // The checks below read the table, so the test stops here if loading fails.
    ASSERT_EQ(load(padded, picture), 0);
    EXPECT_EQ(picture.frame_count, 3);
    EXPECT_EQ(picture.frame_starts[0], 26u);
    EXPECT_EQ(picture.frame_starts[1], second);
    EXPECT_EQ(picture.frame_starts[2], second + 100);
    // frame_header counts frames from 1 while frame_starts counts from 0: frame 2 is the one at
    // frame_starts[1].
    EXPECT_EQ(frame_header(picture, 2).row_words, 3);
    EXPECT_EQ(frame_header(picture, 2).last_row, 2);
}

}  // namespace
}  // namespace trotwell
