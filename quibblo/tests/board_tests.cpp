/*
 * Checks the board's layout arithmetic on plain values and its tile images by the pixels they
 * leave on a headless screen. The layout tests feed phrases to phrase_walk and compare the
 * resulting spots, partly through tile_corner. The image test runs show_tiles as a small program
 * of its own and reads the final frame.
 */
#include "board.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

namespace quibblo {
namespace {

TEST(PhraseWalk, LaysThreeLinesFromTheLeftEdge) {
    const std::vector<TileSpot> spots = phrase_walk("HE WHO DIES*WITH THE MOST*TOYS WINS");
    ASSERT_EQ(spots.size(), 33u);  // 35 characters less the two "*"
    // Columns count from 1 and lines from 0, so a corner is at x = 10 + 20 * column, y = 60 + 20 *
    // line: the S at index 10 is in column 11, at 230. The "*" takes no index, so index 11 already
    // starts the second line.
    const struct {
        std::size_t index;
        char character;
        int x;
        int y;
    } expected[] = {
        {0, 'H', 30, 60},   {1, 'E', 50, 60},   {2, ' ', 70, 60},
        {3, 'W', 90, 60},   {10, 'S', 230, 60}, {11, 'W', 30, 80},
        {23, 'T', 270, 80}, {24, 'T', 30, 100}, {32, 'S', 190, 100},
    };
    for (const auto& e : expected) {
        const TileSpot& spot = spots[e.index];
        EXPECT_EQ(spot.character, e.character) << e.index;
        const PixelPoint corner = tile_corner(spot);
        EXPECT_EQ(corner.x, e.x) << e.index;
        EXPECT_EQ(corner.y, e.y) << e.index;
    }
}

TEST(PhraseWalk, FourteenColumnsReachTheRightEdge) {
    const std::vector<TileSpot> spots = phrase_walk("ABCDEFGHIJKLMN*X");
    EXPECT_EQ(tile_corner(spots[13]).x, 290);
    EXPECT_EQ(spots[14].column, 1);
    EXPECT_EQ(spots[14].line, 1);
}

TEST(PhraseWalk, AStarAtTheEndReadsAnEmptyCharacter) {
    const std::vector<TileSpot> spots = phrase_walk("AB*");
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[2].character, '\0');
    EXPECT_EQ(spots[2].line, 1);
}

TEST(CentredColumn, HalvesWhatIsLeftOfTheRow) {
    const struct {
        std::size_t length;
        int column;
    } cases[] = {{1, 19}, {5, 17}, {6, 17}, {9, 15}, {38, 1}};
    // The column is (40 - length) / 2 rounded down: 5 gives 17.5 and 6 gives 17, both column 17.
    for (const auto& c : cases) {
        EXPECT_EQ(centred_column(std::string(c.length, 'X')), c.column) << c.length;
    }
}

constexpr console::ProgramInfo info{"quibblo", "LEXORAMA", "board tests"};
// Listed in the order of colour numbers 0 to 3 under the palette that show_tiles selects.
constexpr std::uint32_t black = 0x000000, cyan = 0x00AAAA, magenta = 0xAA00AA, white = 0xAAAAAA;

// Builds the tiles, then shows the blank tile and the letter A's tile.
void show_tiles(console::Console& console) {
    console.screen(console::ScreenMode::cga320);
    console.graphics_colors(0, 1);
    Images images;
    build_tiles(console, images);
    console.put(0, 0, images.blank_tile, console::PutMode::replace);
    // Placed 20 pixels along, clear of the 18-pixel-wide blank tile, so x positions in the letter
    // tile are offset by 20 below.
    console.put(20, 0, images.letter_tiles[0], console::PutMode::replace);
}

TEST(BuildTiles, MakesTheBlankTileAndTheLetterTiles) {
    const auto result = console::testing::run_headless(info, show_tiles);
    ASSERT_EQ(result.status, 0);
    const console::Frame& screen = result.screen;
    auto at = [&](int x, int y) { return screen.pixels[y * screen.width + x]; };
    // Blank tile: outlines 3, 2, 1, 0, 3, 2, 1 from the edge in, colour 0 inside.
    const std::uint32_t rings[] = {white, magenta, cyan, black, white, magenta, cyan};
    // Row 8 and column 8 cross the middle of the 18 x 17 tile, so step k meets ring k from the
    // left, right and bottom edges.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(at(k, 8), rings[k]) << k;
        EXPECT_EQ(at(17 - k, 8), rings[k]) << k;
        EXPECT_EQ(at(8, 16 - k), rings[k]) << k;
    }
    EXPECT_EQ(at(8, 8), black);
    // Letter tile: outlines 1, 2, 3, the glyph in colour 3 from (6, 5).
    EXPECT_EQ(at(20, 8), cyan);
    EXPECT_EQ(at(21, 8), magenta);
    EXPECT_EQ(at(22, 8), white);
    int glyph_pixels = 0;
    // The 8 x 8 glyph cell starts at x = 20 + 6; more than 10 white pixels prove a glyph is there
    // without fixing its shape.
    for (int y = 5; y < 13; ++y) {
        for (int x = 26; x < 34; ++x) {
            glyph_pixels += at(x, y) == white;
        }
    }
    EXPECT_GT(glyph_pixels, 10);
    // The build area is left cleared.
    for (int y = 147; y <= 163; ++y) {
        // The area is 18 x 17 pixels, the size of one tile; ASSERT stops at the first leftover
        // pixel instead of reporting up to 306.
        for (int x = 66; x <= 83; ++x) {
            ASSERT_EQ(at(x, y), black) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace quibblo
