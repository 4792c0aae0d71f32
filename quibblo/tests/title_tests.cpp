/*
 * Checks the title picture from three sides: the size rules a stored picture must meet, the
 * picture file that ships, and the tool that makes it. A picture starts with two little-endian
 * words, its width in bits and its height, followed by rows at two bits a pixel; the file puts
 * seven bytes in front of that. The shipped file is the reference, compared with what the drawing
 * code leaves on a headless screen and with what the tool writes in a temporary folder.
 */
#include "title_art.h"
#include "title_screens.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quibblo {
namespace {

std::vector<std::uint8_t> picture_of(int width_bits, int height, std::size_t data_bytes) {
    std::vector<std::uint8_t> picture(4 + data_bytes, 0);
    picture[0] = static_cast<std::uint8_t>(width_bits & 0xFF);
    picture[1] = static_cast<std::uint8_t>(width_bits >> 8);
    picture[2] = static_cast<std::uint8_t>(height & 0xFF);
    picture[3] = static_cast<std::uint8_t>(height >> 8);
    return picture;
}

// Each row is rounded up to whole bytes: 20 bits take 3 bytes, so 3 rows need 9, while 640 bits by
// 100 rows need exactly 8000.
TEST(TitlePictureFault, AcceptsOnlyPicturesThatFitTheirDataAndTheTopHalf) {
    const struct {
        int width_bits;
        int height;
        std::size_t data_bytes;
        bool fits;
    } cases[] = {
        {640, 100, 8000, true},   // 320 x 100
        {2, 1, 1, true},          // one pixel
        {20, 3, 9, true},         // 10 pixels: 3 bytes a row
        {640, 100, 7999, false},  // data short of the sizes
        {642, 1, 81, false},      // 321 pixels wide
        {640, 101, 8080, false},  // 101 pixels high
        {0, 10, 100, false},
        {16, 0, 100, false},
        {15, 2, 100, false},  // not whole pixels
        {0xFFFE, 0xFFFF, 8000, false},
    };
    for (const auto& c : cases) {
        const auto picture = picture_of(c.width_bits, c.height, c.data_bytes);
        EXPECT_EQ(!title_picture_fault(picture).has_value(), c.fits)
            << c.width_bits << " x " << c.height << " in " << c.data_bytes;
    }
    // Two bytes give the width 640 but no height, so the sizes themselves are cut short.
    const std::vector<std::uint8_t> no_sizes = {0x80, 0x02};
    EXPECT_TRUE(title_picture_fault(no_sizes).has_value());
}

// A file that cannot be opened gives an empty vector, not an error; the size assertions of the
// ShippedTitle tests then report it.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> shipped_title() {
    return read_bytes(std::string(QUIBBLO_DATA_DIR) + "/PVXTITLE.BIN");
}

TEST(ShippedTitle, IsAMemoryImageOfATopHalfPicture) {
    const std::vector<std::uint8_t> file = shipped_title();
    ASSERT_GE(file.size(), 7u);
    EXPECT_EQ(file[0], 0xFD);
    // For 320 x 100 pixels this is 8004: four size bytes and 8000 of pixels, without the seven
    // header bytes.
    const std::size_t length = file[5] | file[6] << 8;
    EXPECT_EQ(length, file.size() - 7);
    EXPECT_LE(length, title_store_bytes);
    const std::span<const std::uint8_t> picture(file.data() + 7, length);
    EXPECT_FALSE(title_picture_fault(picture).has_value());
    EXPECT_EQ(picture[0] | picture[1] << 8, 640);
    EXPECT_EQ(picture[2] | picture[3] << 8, 100);
}

void draw_title(console::Console& console) {
    tools::draw_title_picture(console);
    console.end();
}

// The tool still draws the picture that ships, so the file can be remade.
TEST(ShippedTitle, IsWhatTheTitleToolDraws) {
    constexpr console::ProgramInfo info{"make_title", "make_title", "title tests"};
    const auto result = console::testing::run_headless(info, draw_title);
    ASSERT_EQ(result.status, 0);
    const std::vector<std::uint8_t> file = shipped_title();
    ASSERT_EQ(file.size(), 7u + 4u + 8000u);
    const std::uint32_t palette_1[] = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
    std::array<int, 4> used{};
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t byte = file[11 + y * 80 + x / 4];
            // The leftmost pixel sits in the top two bits. For x = 5, y = 1 the byte is 11 + 80 +
            // 1 = 92 and the shift is 4.
            const int colour = byte >> (6 - 2 * (x % 4)) & 3;
            ++used[colour];
            ASSERT_EQ(result.screen.pixels[y * 320 + x], palette_1[colour]) << x << "," << y;
        }
    }
    // A blank picture could match a blank file, so each colour but the background must cover more
    // than 500 of the 32000 pixels.
    for (int colour = 1; colour <= 3; ++colour) {
        EXPECT_GT(used[colour], 500) << "colour " << colour;
    }
}

// The tool replaces the file by a rename: a link to the old file keeps the
// old contents, and nothing else is left in the folder.
TEST(TitleTool, ReplacesTheFileWholeAndReportsWhatItCannotWrite) {
    namespace fs = std::filesystem;
    const console::testing::TemporaryFolder folder("make-title-test");
    const fs::path& dir = folder.path();
    std::ofstream(dir / "PVXTITLE.BIN") << "old picture";
    // Both names share one file, so writing it in place would change OLD.BIN too.
    fs::create_hard_link(dir / "PVXTITLE.BIN", dir / "OLD.BIN");
    const std::string run = "cd '" + dir.string() + "' && '" + MAKE_TITLE + "' >out.txt 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(read_bytes(dir / "PVXTITLE.BIN"), shipped_title());
    const std::vector<std::uint8_t> old = read_bytes(dir / "OLD.BIN");
    EXPECT_EQ(std::string(old.begin(), old.end()), "old picture");
    // The three are PVXTITLE.BIN, OLD.BIN and out.txt, which the shell creates; a leftover
    // temporary file would be a fourth.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);

    // A folder in the file's place cannot be replaced.
    fs::remove(dir / "PVXTITLE.BIN");
    fs::create_directories(dir / "PVXTITLE.BIN" / "inside");
    EXPECT_NE(std::system(run.c_str()), 0);
    const std::vector<std::uint8_t> out = read_bytes(dir / "out.txt");
    EXPECT_EQ(
        std::string(out.begin(), out.end()).rfind("make_title: cannot write PVXTITLE.BIN: ", 0),
        0u);
    EXPECT_TRUE(fs::exists(dir / "PVXTITLE.BIN" / "inside"));
}

}  // namespace
}  // namespace quibblo
