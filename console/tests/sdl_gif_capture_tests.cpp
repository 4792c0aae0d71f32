// The animated capture's file: frames, their delays and pictures as a GIF
// decoder reads them back.
#include <window/gif_capture.h>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace console {
namespace {

namespace fs = std::filesystem;

// What the tests compare: one delay for each frame stored in the file, but only the final picture,
// built up from all of them.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<int> delays;             // hundredths of a second
    std::vector<std::uint32_t> picture;  // the screen after the last frame
};

// Reads the file whole and lays each frame over the ones before.
Decoded decode(const fs::path& path) {
    Decoded result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
        return result;
    }
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.picture.assign(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        // Zeroed first, so a frame without a control block counts as a delay of 0.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        result.delays.push_back(control.DelayTime);
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        // A frame's own colour map takes precedence over the one shared by the file.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * desc.Width + x]];
                // A frame may cover just part of the screen, so its pixels are placed from its
                // left and top corner and the rest keeps the earlier picture.
                result
                    .picture[static_cast<std::size_t>(desc.Top + y) * gif->SWidth + desc.Left + x] =
                    static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
            }
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

class GifCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time from sharing a file.
        path_ =
            fs::temp_directory_path() / ("gif_capture_tests_" + std::to_string(getpid()) + ".gif");
    }
    void TearDown() override { fs::remove(path_); }
    fs::path path_;
};

Frame filled(int width, int height, std::uint32_t colour) {
    // The width is widened before multiplying, so the product is not computed in int.
    return Frame{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, colour)};
}

TEST_F(GifCaptureTest, EachFrameLastsUntilTheNextAndTheLastPictureIsShown) {
    Frame frame = filled(8, 4, 0x0000AA);
    GifCapture capture(path_.string(), 1 << 20);
    EXPECT_TRUE(capture.add(frame, 10.0));
    frame.pixels[9] = 0xFFFF55;
    EXPECT_TRUE(capture.add(frame, 10.1));
    frame.pixels[30] = 0xAA0000;
    EXPECT_TRUE(capture.add(frame, 10.25));
    // 5 ms later: the same frame, with the later picture.
    frame.pixels[0] = 0xFFFFFF;
    // Accepted, but without a frame of its own: five pictures are added and four frames counted.
    // The delays run from 10.0 to 10.1, 10.25, 10.5 and the finish at 11.0, giving 10, 15, 25 and
    // 50 hundredths.
    EXPECT_TRUE(capture.add(frame, 10.255));
    frame.pixels[31] = 0x00AA00;
    EXPECT_TRUE(capture.add(frame, 10.5));
    // A frame's delay is known only when the next one comes, so the last needs this end time.
    capture.finish(11.0);
    EXPECT_EQ(capture.frames(), 4);
    const Decoded decoded = decode(path_);
    EXPECT_EQ(decoded.width, 8);
    EXPECT_EQ(decoded.height, 4);
    EXPECT_EQ(decoded.delays, (std::vector<int>{10, 15, 25, 50}));
    EXPECT_EQ(decoded.picture, frame.pixels);
}

TEST_F(GifCaptureTest, DelaysKeepTimeAtSixtyFramesASecond) {
    GifCapture capture(path_.string(), 1 << 20);
    Frame frame = filled(16, 16, 0);
    for (int i = 0; i < 120; ++i) {
        frame.pixels[static_cast<std::size_t>(i) % frame.pixels.size()] = 0xFFFFFF;
        // A sixtieth of a second is 1.67 hundredths, which a GIF cannot store. Rounding each delay
        // by itself would drift, so the sum must still be 200.
        ASSERT_TRUE(capture.add(frame, i / 60.0));
    }
    capture.finish(2.0);
    const Decoded decoded = decode(path_);
    EXPECT_EQ(std::accumulate(decoded.delays.begin(), decoded.delays.end(), 0), 200);
    for (int delay : decoded.delays) {
        // At 2 hundredths or more each, at most 100 frames fit into the 2 seconds, so some of the
        // 120 pictures have to share one. The last picture must survive that.
        EXPECT_GE(delay, 2);
    }
    EXPECT_EQ(decoded.picture, frame.pixels);
}

TEST_F(GifCaptureTest, EndsAtTheSizeLimitOrANewResolutionAsAWholeFile) {
    {
        GifCapture capture(path_.string(), 4000);
        // The fixed seed makes each run add the same pictures.
        std::mt19937 noise(7);
        Frame frame = filled(64, 64, 0);
        bool taken = true;
        int added = 0;
        for (; added < 100 && taken; ++added) {
            for (std::uint32_t& pixel : frame.pixels) {
                // Sixteen random greys carry 4 bits a pixel, about 2048 bytes for 64 x 64, and
                // hardly compress. The limit of 4000 is therefore reached within a few frames.
                pixel = noise() % 16 * 0x111111;
            }
            taken = capture.add(frame, added * 0.1);
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(capture.end(), GifCapture::End::size_limit);
        EXPECT_LT(added, 100);
        capture.finish(20);
        const Decoded decoded = decode(path_);
        // The refused picture must not leave a partial frame: the decoder finds as many frames as
        // the capture counted.
        EXPECT_EQ(static_cast<int>(decoded.delays.size()), capture.frames());
        EXPECT_GT(capture.frames(), 0);
    }
    // The block above has ended its capture, so the same path can be written afresh.
    GifCapture capture(path_.string(), 1 << 20);
    EXPECT_TRUE(capture.add(filled(320, 200, 0x5555FF), 0));
    EXPECT_FALSE(capture.add(filled(640, 350, 0x5555FF), 1));
    EXPECT_EQ(capture.end(), GifCapture::End::new_resolution);
    capture.finish(2);
    const Decoded decoded = decode(path_);
    EXPECT_EQ(decoded.width, 320);
    // The refused picture at second 1 does not end the first frame, which lasts until the finish
    // at 2.
    EXPECT_EQ(decoded.delays, (std::vector<int>{200}));
}

TEST_F(GifCaptureTest, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    // Nothing exists at path_, so the folder below it is missing and the constructor itself must
    // throw.
    EXPECT_THROW(GifCapture((path_ / "no" / "x.gif").string(), 1000), std::runtime_error);
}

}  // namespace
}  // namespace console
