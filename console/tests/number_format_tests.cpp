/*
 * Pins down the text made from a float, free or through a template, and the values read back from
 * text. Writing goes through seven significant digits first; a template then rounds that result to
 * its own places and lays it out in its field. Reading comes in two strengths: number_value takes
 * the number a text begins with, while is_number asks whether the whole text is one. The last test
 * joins both directions.
 */
#include <console/number_format.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using console::format_number;
using console::format_using;
using console::is_number;
using console::number_text;
using console::number_value;

struct FreeFormatCase {
    float value;
    const char* text;
};

TEST(NumberFormat, WritesFreeFormatWithSevenSignificantDigits) {
    // The first column is a blank or the minus sign, and a value below 1 has no zero before its
    // point. A value is written out while seven digits and seven decimal places are enough: 1e-7
    // is .0000001, but 1.1e-7 needs an eighth place and gets an exponent, as does 1e7 with eight
    // digits before the point.
    const FreeFormatCase cases[] = {
        {12.25f, " 12.25 "},
        {3.14159f, " 3.14159 "},
        {1986.0f, " 1986 "},
        {-5.0f, "-5 "},
        {0.5f, " .5 "},
        {0.0001f, " .0001 "},
        {2.0f / 3.0f, " .6666667 "},
        {0.11f, " .11 "},  // exactly 0.10999999940...
        {1e7f, " 1E+07 "},
        {12345678.0f, " 1.234568E+07 "},
        {9999999.0f, " 9999999 "},
        {1e-8f, " 1E-08 "},
        {1.1e-7f, " 1.1E-07 "},
        {1e-7f, " .0000001 "},  // no digit past the 7th decimal place
        {1.5e-7f, " 1.5E-07 "},
        {-0.25f, "-.25 "},
        {1234567.5f, " 1234568 "},  // exact halves go away from zero, not to even
        {1234568.5f, " 1234569 "},
        {-1234568.5f, "-1234569 "},
        {2.49999976f, " 2.5 "},
        {100.0f, " 100 "},
        {123456.7f, " 123456.7 "},
        {std::numeric_limits<float>::max(), " 3.402823E+38 "},
        {std::numeric_limits<float>::min(), " 1.175494E-38 "},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
        {-1e20f, "-1E+20 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_number(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberFormat, NumberTextDropsTheTrailingBlank) {
    EXPECT_EQ(number_text(5.0f), " 5");
    EXPECT_EQ(number_text(-5.0f), "-5");
    EXPECT_EQ(number_text(0.5f), " .5");
    EXPECT_EQ(number_text(12345678.0f), " 1.234568E+07");
}

TEST(NumberFormat, WritesNonFiniteValuesAsText) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(format_number(infinity), " INF ");
    EXPECT_EQ(format_number(-infinity), "-INF ");
    EXPECT_EQ(format_number(std::numeric_limits<float>::quiet_NaN()), " NAN ");
    // "INF" would fit into these seven positions, but the percent sign marks it all the same.
    EXPECT_EQ(format_using("####.##", infinity), "%INF");
    EXPECT_EQ(format_using("###", -infinity), "%-INF");
}

struct TemplateCase {
    const char* template_text;
    float value;
    const char* text;
};

TEST(NumberTemplate, FillsTheProgramsTemplates) {
    // A comma counts as a position, so "#######,.##" has eight before the point and "########,.##"
    // nine. 1,234,568 takes nine: it overflows the first, shown by the percent sign, and fits the
    // second. Its decimals are .00 because the seven digits of 1234567.891 end at the units.
    const TemplateCase cases[] = {
        {"###,###", 0.0f, "      0"},
        {"###,###", 12500.0f, " 12,500"},
        {"###,###", 1595.0f, "  1,595"},
        {"###,###", -5.0f, "     -5"},
        {"###,###", 0.11f, "      0"},
        {"###,###", 1234567.891f, "%1,234,568"},
        {"#######,.##", 0.0f, "       0.00"},
        {"#######,.##", 12500.0f, "  12,500.00"},
        {"#######,.##", 1595.0f, "   1,595.00"},
        {"#######,.##", -5.0f, "      -5.00"},
        {"#######,.##", 0.11f, "       0.11"},
        {"#######,.##", 1234567.891f, "%1,234,568.00"},
        {"########,.##", 0.0f, "        0.00"},
        {"########,.##", 12500.0f, "   12,500.00"},
        {"########,.##", 1595.0f, "    1,595.00"},
        {"########,.##", -5.0f, "       -5.00"},
        {"########,.##", 0.11f, "        0.11"},
        {"########,.##", 1234567.891f, "1,234,568.00"},
        {"########", 0.0f, "       0"},
        {"########", 12500.0f, "   12500"},
        {"########", 1595.0f, "    1595"},
        {"########", -5.0f, "      -5"},
        {"########", 0.11f, "       0"},
        {"########", 1234567.891f, " 1234568"},
        {"####.###", 0.0f, "   0.000"},
        {"####.###", 12500.0f, "%12500.000"},
        {"####.###", 1595.0f, "1595.000"},
        {"####.###", -5.0f, "  -5.000"},
        {"####.###", 0.11f, "   0.110"},
        {"####.###", 1234567.891f, "%1234568.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_using(c.template_text, c.value), c.text)
            << c.template_text << " with " << c.value;
    }
}

TEST(NumberTemplate, RoundsHalvesAwayFromZeroAfterSevenDigits) {
    // Overflow is judged after rounding: 999.5 becomes 1000, which no longer fits "###", and 0.999
    // becomes 1.00, for which ".##" has no position before the point.
    const TemplateCase cases[] = {
        {"#", 2.5f, "3"},
        {"##", -2.5f, "-3"},
        {"#.#", 0.25f, "0.3"},
        {".##", 0.125f, ".13"},
        // 2.49999976 has the 7 digits 2.500000, so it rounds up to 3.
        {"#", 2.49999976f, "3"},
        // 1.00499988 has the 7 digits 1.005000, which round up at 2 decimals.
        {"##.##", 1.0049999f, " 1.01"},
        {"##.##", 1.0049f, " 1.00"},
        // Beyond the 7 significant digits the positions are zeros.
        {"##########.##", 123456789.0f, " 123456800.00"},
        {"#.###", 1e-30f, "0.000"},
        {"###", 999.5f, "%1000"},
        {".##", 0.999f, "%1.00"},
        {"###,###", 999999.5f, "%1,000,000"},
        {"###,###.#", 999999.94f, "999,999.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_using(c.template_text, c.value), c.text)
            << c.template_text << " with " << c.value;
    }
}

TEST(NumberTemplate, PlacesSignZeroAndSeparators) {
    // The minus sign uses up a position. 1000 fills the five of "#,###", so -1000 overflows there
    // but fits "##,###". In "#.##" the sign of -0.5 takes the only place before the point, while
    // ".##" has no room even for the sign.
    const TemplateCase cases[] = {
        {"##,##,###", 1234567.0f, "1,234,567"},  // each comma adds a position
        {"#,###", 1000.0f, "1,000"},
        {"##,###", -1000.0f, "-1,000"},
        {"#,###", -1000.0f, "%-1,000"},
        {"##.", 5.0f, " 5."},
        {".##", 0.5f, ".50"},
        {".##", -0.5f, "%-.50"},
        {"#.##", -0.5f, "-.50"},  // no room for the zero beside the sign
        {"##.##", -0.5f, "-0.50"},
        {"##.##", -0.001f, " 0.00"},  // a value that rounds to zero has no sign
        {"###", 0.0f, "  0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_using(c.template_text, c.value), c.text)
            << c.template_text << " with " << c.value;
    }
}

TEST(NumberTemplate, CopiesLiteralTextAroundTheField) {
    EXPECT_EQ(format_using("Total: $###.## due", 12.5f), "Total: $ 12.50 due");
    EXPECT_EQ(format_using("##, ok", 7.0f), " 7, ok");  // a comma not before "#" or "."
    // Writing stops at a second field, which has no value.
    EXPECT_EQ(format_using("## and ##", 7.0f), " 7 and ");
    // A template without a field is written, followed by the value.
    EXPECT_EQ(format_using("Value", 7.0f), "Value 7");
    // After a template without a field the value is written as number_text gives it, with a blank
    // or a minus in front.
    EXPECT_EQ(format_using("", -7.0f), "-7");
}

TEST(TextTemplate, PadsOrCutsTheTextToTheFieldWidth) {
    // The backslashes count towards the width: two of them with two blanks between make a field of
    // four.
    EXPECT_EQ(format_using("\\  \\", std::string_view("ab")), "ab  ");
    EXPECT_EQ(format_using("\\  \\", std::string_view("abcdefg")), "abcd");
    EXPECT_EQ(format_using("\\\\", std::string_view("xyz")), "xy");
    EXPECT_EQ(format_using("\\\\", std::string_view("")), "  ");
    EXPECT_EQ(format_using("[\\ \\]", std::string_view("ok")), "[ok ]");
    // A backslash opens a field only if nothing but blanks lies between it and the next one, so
    // the one before "b" is copied.
    EXPECT_EQ(format_using("a\\b \\ \\", std::string_view("12345")), "a\\b 123");
    EXPECT_EQ(format_using("\\ \\|\\ \\", std::string_view("abc")), "abc|");
    EXPECT_EQ(format_using("\\ x", std::string_view("t")), "\\ xt");
}

struct ParseCase {
    const char* text;
    float value;
};

TEST(NumberValue, ReadsTheNumberATextBeginsWith) {
    // Reading stops at the first character that cannot continue the number: "24,414" gives 24. An
    // exponent, with E or D, counts only if it has digits, so "3E-" is 3. Blanks may come before
    // the sign but not after it. Text without a number gives 0, the same as a written zero.
    const ParseCase cases[] = {
        {"", 0.0f},
        {"   ", 0.0f},
        {"abc", 0.0f},
        {"1986", 1986.0f},
        {"  12.5xyz", 12.5f},
        {"-3", -3.0f},
        {"+4", 4.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1.2.3", 1.2f},
        {"24,414", 24.0f},
        {"- 5", 0.0f},
        {"1E3", 1000.0f},
        {"2.5e-1", 0.25f},
        {"1D2", 100.0f},
        {"7d+1", 70.0f},
        {"3E", 3.0f},
        {"3E-", 3.0f},
        {"E5", 0.0f},
        {"0.1", 0.1f},
        {"123456789", 123456789.0f},  // correctly rounded to 123456792
        {"0.00000000000000000000000000000000000000000000140129846", 1.401298e-45f},
        {"1e-50", 0.0f},
        {"-1e-50", 0.0f},
        {"1e-99999999999999999999999", 0.0f},
        {"340282346638528859811704183484516925440", std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        // The comparison is exact, so a rounding error of one unit fails, but it does not tell -0
        // from 0.
        EXPECT_EQ(number_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberValue, RoundsLongDigitStringsCorrectly) {
    // 1 + 2^-24 lies exactly halfway between two floats and goes to even (1);
    // a non-zero digit far beyond the kept digits tips it upwards.
    const std::string halfway = "1.000000059604644775390625";
    EXPECT_EQ(number_value(halfway), 1.0f);
    EXPECT_EQ(number_value(halfway + std::string(300, '0') + "1"), 1.00000012f);
    // Digits and exponent are each far outside the float range and only together make an ordinary
    // value: 400 digits moved down by 399 places leave 1.111, and 25 after 300 zeros moved up by
    // 301 gives 2.5.
    EXPECT_EQ(number_value(std::string(400, '1') + "e-399"), 1.11111111f);
    EXPECT_EQ(number_value("0." + std::string(300, '0') + "25e301"), 2.5f);
}

TEST(NumberValue, GivesInfinityBeyondTheFloatRange) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(number_value("1e39"), infinity);
    EXPECT_EQ(number_value("-1e39"), -infinity);
    EXPECT_EQ(number_value(std::string(60, '9')), infinity);
    // This exponent does not fit a 64-bit integer, so reading it must not wrap round to a small or
    // negative one.
    EXPECT_EQ(number_value("1e99999999999999999999999"), infinity);
}

TEST(IsNumber, AcceptsOnlyOneWholeNumber) {
    // Where number_value would take the beginning, is_number refuses the whole, as for "24,414"
    // and "12a". Blanks around the number are allowed, and blanks alone count as a number, but a
    // tab does not pass. 1e39 is well formed and still refused, because it lies beyond the float
    // range.
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"", true},        {"   ", true},    {" 12 ", true}, {"-3.5", true}, {"+.5", true},
        {"1e5", true},     {"1.5D-3", true}, {"0", true},    {"12a", false}, {"abc", false},
        {"1.2.3", false},  {"1 2", false},   {"-", false},   {".", false},   {"- 5", false},
        {"24,414", false}, {"1e39", false},  {"E5", false},  {"5-", false},  {"\t5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_number(c.text), c.number) << '"' << c.text << '"';
    }
}

// Seven digits do not tell every float apart, so the text reads back as the
// float nearest to it, which can show one unit lower in its 7th digit where
// the digits below a power of ten are finer.
TEST(NumberFormat, FreeFormatReadsBackAsTheFloatNearestItsSevenDigits) {
    const struct {
        float value;
        const char* text;
        const char* read_back;
    } cases[] = {
        {12.25f, " 12.25 ", " 12.25 "},
        {-5.0f, "-5 ", "-5 "},
        {2.0f / 3.0f, " .6666667 ", " .6666667 "},
        {12345678.0f, " 1.234568E+07 ", " 1.234568E+07 "},
        {1.1e-7f, " 1.1E-07 ", " 1.1E-07 "},
        {3.4e38f, " 3.4E+38 ", " 3.4E+38 "},
        {1e-45f, " 1.401298E-45 ", " 1.401298E-45 "},
        // 10000000040000000000000000000 is stored as 1.00000006E+28; the
        // float nearest to 1E+28 is 9.9999994E+27.
        {1.00000006e28f, " 1E+28 ", " 9.999999E+27 "},
    };
    for (const auto& c : cases) {
        const std::string text = format_number(c.value);
        EXPECT_EQ(text, c.text);
        ASSERT_TRUE(is_number(text)) << text;
        // strtof is the independent reference: it skips the blank in front, stops at the one
        // behind and reads the same E exponents.
        EXPECT_EQ(number_value(text), std::strtof(text.c_str(), nullptr)) << text;
        EXPECT_EQ(format_number(number_value(text)), c.read_back);
    }
}

}  // namespace
