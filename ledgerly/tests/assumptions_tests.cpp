/*
 * Checks the text item_line builds from a label and a value, what becomes of it when the value
 * outgrows its field, and which items the renter adjustment rewrites. Each test works on its own
 * built_in_table, so a value changed in one does not reach the next.
 */
#include "assumptions.h"

#include <gtest/gtest.h>

#include <string>

namespace ledgerly {
namespace {

// The label cut or padded to the width, then the value right-aligned.
std::string expected_line(std::string label, std::size_t label_width, std::string value,
                          std::size_t value_width) {
    label.resize(label_width, ' ');
    // The value must fit its width, since the unsigned subtraction would wrap around otherwise.
    // "328.00" in 12 places gets 6 blanks in front.
    return label + std::string(value_width - value.size(), ' ') + value;
}

TEST(Assumptions, ItemLinesInEachFormat) {
    const AssumptionTable table = built_in_table();
    struct Case {
        int item;
        std::string line;
    };
    const Case cases[] = {
        {1, expected_line("Life ins premiums", 24, "328.00", 12)},
        // Format 0: the 26th character of the label, a blank, is cut.
        {2, expected_line("Payroll deduct-not SS,IRS", 25, "225.00", 11)},
        {3, expected_line("Social sec premium", 24, "1,595.00", 12)},
        {18, expected_line("Mortgage balance", 24, "27,000.00", 12)},
        {19, expected_line("Mort. interest rate", 25, "   0.110", 11)},
        {22, expected_line("State inc.tax of gross", 25, "   0.022", 11)},
        {26, expected_line("# exemptions", 25, "   " + std::string(7, ' ') + "3", 11)},
        {29, expected_line("# yrs to project", 25, "12", 11)},
        {31, expected_line("Base year", 25, "1986", 11)},
        {33, expected_line("Annual income growth rate", 25, "0.060", 11)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item_line(table, c.item), c.line) << "item " << c.item;
        // Label and value widths differ by item, 24 + 12 or 25 + 11, but both have to add up to
        // 36.
        EXPECT_EQ(item_line(table, c.item).size(), 36u) << "item " << c.item;
    }
}

TEST(Assumptions, ValuesTooWideForTheirFieldLengthenTheLine) {
    AssumptionTable table = built_in_table();
    table.item(3).value = 1234567.891f;  // 12 places with commas: fits format 1
    table.item(2).value = 1234567.891f;  // format 0 has one place less
    table.item(19).value = 12345;
    EXPECT_EQ(item_line(table, 3), expected_line("Social sec premium", 24, "1,234,568.00", 12));
    // The number takes 12 places in a field of 11, so a percent sign is put in front and the line
    // grows to 25 + 1 + 12 = 38 characters.
    EXPECT_EQ(item_line(table, 2), "Payroll deduct-not SS,IRS%1,234,568.00");
    // Three blanks follow the label before the number's own field of 8 places; 12345.000 needs 9.
    EXPECT_EQ(item_line(table, 19), "Mort. interest rate         %12345.000");
}

TEST(Assumptions, RenterAdjustmentKeepsTheRentAndClearsTheHome) {
    AssumptionTable table = built_in_table();
    apply_renter_adjustment(table);
    EXPECT_EQ(table.item(15).label, "Annual rent payment ");
    EXPECT_EQ(table.value(15), 3700);
    for (const int item : {17, 18, 19, 20}) {
        EXPECT_EQ(table.value(item), 0) << item;
    }
    EXPECT_EQ(item_line(table, 15), expected_line("Annual rent payment", 24, "3,700.00", 12));
    EXPECT_EQ(item_line(table, 19), expected_line("Mort. interest rate", 25, "   0.000", 11));
    EXPECT_EQ(item_line(table, 20), expected_line("Home market value", 24, "0.00", 12));
    // The item just past the cleared range, the personal property value, keeps its built-in
    // figure.
    EXPECT_EQ(table.value(21), 15000);
}

}  // namespace
}  // namespace ledgerly
