/*
 * Checks that score_text pads to seven characters and sets a comma from four digits on; 999,999
 * fills the field exactly.
 */
#include "scoreboard.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

TEST(ScoreText, RightAlignsInSevenWithAThousandsComma) {
    const struct {
        float score;
        const char* text;
    } cases[] = {
        {0, "      0"},     {250, "    250"},    {1250, "  1,250"},
        {12500, " 12,500"}, {999999, "999,999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score_text(c.score), c.text) << c.score;
    }
}

}  // namespace
}  // namespace quibblo
