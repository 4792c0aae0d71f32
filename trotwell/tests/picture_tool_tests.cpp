// The shipped TROTWELL.PIC: what the tool draws, and a picture the sampler
// plays within its place on the screen.
#include "error_codes.h"
#include "horse_drawing.h"
#include "picture_file.h"
#include "picture_packing.h"
#include "sampler_runs.h"
#include "trot_gait.h"

#include <gtest/gtest.h>

namespace trotwell {
namespace {

TEST(ShippedPicture, IsWhatTheToolDraws) {
    std::vector<tools::Canvas> frames;
    for (int frame = 0; frame < tools::trot_frames; ++frame) {
        frames.push_back(tools::draw_horse_frame(frame));
    }
    EXPECT_EQ(tools::picture_file(frames), testing::shipped_picture());
}

TEST(ShippedPicture, LoadsAndEveryFrameFitsAboveTheHelpLines) {
    const std::vector<std::uint8_t> file = testing::shipped_picture();
    const PictureHeader header = parse_header(file);
    Picture picture;
    ASSERT_EQ(index_frames(header, file, picture), 0);
    EXPECT_EQ(header.file_length, file.size());
    EXPECT_GE(picture.frame_count, 10);
    for (int n = 1; n <= picture.frame_count; ++n) {
        const FrameHeader frame = frame_header(picture, n);
        EXPECT_LE(frame.row_words, 28) << n;      // no row runs on to the next line
        EXPECT_LE(frame.last_row + 1, 108) << n;  // lines 36 to 143, above row 18
        EXPECT_FALSE(frame.held) << n;
    }
}

TEST(TrotGait, DiagonalPairsMoveTogetherHalfAStrideApart) {
    for (int frame = 0; frame < tools::trot_frames; ++frame) {
        using tools::Leg;
        const auto near_fore = tools::hoof_place(Leg::near_fore, frame);
        const auto far_hind = tools::hoof_place(Leg::far_hind, frame);
        const auto far_fore = tools::hoof_place(Leg::far_fore, frame);
        const auto near_hind = tools::hoof_place(Leg::near_hind, frame);
        EXPECT_EQ(near_fore.forward, far_hind.forward) << frame;
        EXPECT_EQ(far_fore.forward, near_hind.forward) << frame;
        // One pair on the ground while the other swings.
        EXPECT_NE(near_fore.lift > 0, far_fore.lift > 0) << frame;
        const int half_on = (frame + tools::trot_frames / 2) % tools::trot_frames;
        EXPECT_NEAR(tools::hoof_place(Leg::far_fore, half_on).forward, near_fore.forward, 1e-9);
    }
    // The body rises and falls twice a stride, by a pixel or two.
    EXPECT_GT(tools::body_rise(5), 1.0);
    EXPECT_LT(tools::body_rise(2), -1.0);
    EXPECT_NEAR(tools::body_rise(5), tools::body_rise(11), 1e-9);
}

}  // namespace
}  // namespace trotwell
