/*
 * Checks the table editor's functions without a screen: the mapping between item numbers and
 * positions, the moves built on it, and the reading of typed text. Odd items stand in the left
 * column and even ones in the right, so item 33 ends the left column one row below the end of the
 * right one, which is what the wrapping tests turn on.
 */
#include "editor.h"

#include <gtest/gtest.h>

#include <string>

namespace ledgerly {
namespace {

TEST(Editor, ItemNumbersAndPositionsMatch) {
    for (int item = 1; item <= item_count; ++item) {
        const EditorPosition position = position_of(item);
        EXPECT_EQ(selected_item(position), item);
        EXPECT_EQ(position.column, item % 2 == 1 ? 2 : 40) << item;
        // Two items share a row: 1 and 2 give row 3, and 33 gives 3 + 32 / 2 = 19.
        EXPECT_EQ(position.row, 3 + (item - 1) / 2) << item;
    }
}

enum class Move { up, down, across };

TEST(Editor, MovesWrapAroundTheTable) {
    struct Case {
        int from;
        Move move;
        int to;
    };
    const Case cases[] = {
        {1, Move::down, 3},     {3, Move::up, 1},     {31, Move::down, 33}, {33, Move::down, 1},
        {32, Move::down, 2},    {2, Move::up, 32},    {1, Move::up, 33},    {33, Move::up, 31},
        {30, Move::down, 32},   {1, Move::across, 2}, {2, Move::across, 1}, {32, Move::across, 31},
        {17, Move::across, 18},
    };
    for (const Case& c : cases) {
        const EditorPosition from = position_of(c.from);
        EditorPosition to{};
        switch (c.move) {
            case Move::up:
                to = moved_up(from);
                break;
            case Move::down:
                to = moved_down(from);
                break;
            case Move::across:
                // value() throws when there is no neighbour, so item 33 cannot be listed with an
                // across move.
                to = column_changed(from).value();
                break;
        }
        EXPECT_EQ(selected_item(to), c.to) << "from " << c.from << " move " << int(c.move);
    }
}

TEST(Editor, ItemThirtyThreeHasNoRightHandNeighbour) {
    EXPECT_FALSE(column_changed(position_of(33)).has_value());
}

TEST(Editor, DownVisitsEveryItemOfAColumnOnce) {
    struct Case {
        int start;
        int length;  // 17 items on the left, 16 on the right
    };
    for (const Case c : {Case{1, 17}, Case{2, 16}}) {
        EditorPosition position = position_of(c.start);
        // Makes length - 1 steps, ending at 1 + 2 * 16 = 33 on the left and 2 + 2 * 15 = 32 on the
        // right; one more has to wrap.
        for (int step = 1; step < c.length; ++step) {
            position = moved_down(position);
            EXPECT_EQ(selected_item(position), c.start + 2 * step);
        }
        EXPECT_EQ(moved_down(position), position_of(c.start));
        EXPECT_EQ(moved_up(position_of(c.start)), position);
    }
}

TEST(Editor, TypedTextKeepsOnlyDigitsAndPoints) {
    struct Case {
        std::string typed;
        std::string kept;
        float value;
    };
    // Other characters are dropped rather than ending the number, so "1e5" reads as 15. A second
    // point stays in the text but ends the value.
    const Case cases[] = {
        {"", "", 0},
        {"24,414", "24414", 24414},
        {"-5", "5", 5},
        {"1.2.3", "1.2.3", 1.2f},
        {"abc", "", 0},
        {" 0.055 ", "0.055", 0.055f},
        {"$1,595.50", "1595.50", 1595.5f},
        {"1e5", "15", 15},
        {".", ".", 0},
        {".5", ".5", 0.5f},
        {"12 yrs", "12", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number_characters(c.typed), c.kept) << c.typed;
        // An empty optional is unequal to any number, so this also checks that text without digits
        // gives 0 and not a refusal.
        EXPECT_EQ(typed_value(c.typed), c.value) << c.typed;
    }
}

TEST(Editor, ValuesBeyondSinglePrecisionAreRefused) {
    // This is 1e39, past the largest float of about 3.4e38; with 38 zeros the number still fits.
    EXPECT_FALSE(typed_value("1" + std::string(39, '0')).has_value());
    EXPECT_FALSE(typed_value(std::string(60, '9')).has_value());
    const std::optional<float> largest = typed_value("1" + std::string(38, '0'));
    ASSERT_TRUE(largest.has_value());
    EXPECT_FLOAT_EQ(*largest, 1e38f);
}

}  // namespace
}  // namespace ledgerly
