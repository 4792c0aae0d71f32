/*
 * Steps one Placement through eighteen graphics, two full pages, and compares its pixel corner and
 * the caption cell derived from it with a fixed table of nine places.
 */
#include "page_layout.h"

#include <gtest/gtest.h>

namespace glyphory {
namespace {

struct Slot {
    int x;
    int y;
    int caption_row;
    int caption_column;
};

TEST(PageLayout, NinePlacesRowByRowThenBackToTheFirst) {
    const Slot slots[] = {
        {32, 17, 2, 5},   {128, 17, 2, 17},   {224, 17, 2, 29},
        {32, 81, 10, 5},  {128, 81, 10, 17},  {224, 81, 10, 29},
        {32, 145, 18, 5}, {128, 145, 18, 17}, {224, 145, 18, 29},
    };
    Placement placement;
    for (int k = 1; k <= 18; ++k) {
        // Graphic 10 gives (10 - 1) % 9 = 0, so the second page expects the first place again.
        const Slot& slot = slots[(k - 1) % 9];
        SCOPED_TRACE(k);
        EXPECT_EQ(placement.x, slot.x);
        EXPECT_EQ(placement.y, slot.y);
        const TextPosition caption = caption_position(placement);
        EXPECT_EQ(caption.row, slot.caption_row);
        EXPECT_EQ(caption.column, slot.caption_column);
        placement = next_placement(placement, k);
    }
}

}  // namespace
}  // namespace glyphory
