/*
 * Checks the fixed texts of the sampler's screen: numbers padded to the width of the error field,
 * and help lines short enough for a 40-column row.
 */
#include "screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace trotwell {
namespace {

TEST(ErrorCodeField, SixCharactersRightAligned) {
    // The ends of the 16-bit range are included because -32768 fills all six places, leaving no
    // room for padding.
    const struct {
        std::int16_t code;
        std::string field;
    } cases[] = {
        {885, "   885"}, {8999, "  8999"}, {32767, " 32767"},  {74, "    74"},
        {0, "     0"},   {-5, "    -5"},   {-32768, "-32768"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_code_field(c.code), c.field) << c.code;
    }
}

TEST(HelpLines, FitTheRowsAndCreditTheAuthor) {
    for (const std::string_view line : help_lines) {
        EXPECT_LE(line.size(), 40u) << line;
    }
    EXPECT_EQ(std::string(help_lines[0]), "Z44 Sampler " + std::string(author) + ".");
    EXPECT_EQ(help_lines[2], "Use the \"ESCAPE\" key to exit.");
}

}  // namespace
}  // namespace trotwell
