/*
 * Supplies the starting table of household assumptions, turns one item into a line of text and
 * adapts a table to a renter. The parts are tied together by item number, which is the position in
 * the table, and by each item's ValueFormat, which picks the layout of its line.
 */
#include "assumptions.h"

#include <console/number_format.h>

namespace ledgerly {

namespace {

// Item numbers count from 1 in the order of built_in_table: the 15th row is the annual mortgage
// payment, whose place the rent takes.
constexpr int rent_item = 15;
constexpr std::string_view rent_label = "Annual rent payment ";
// Real estate tax, mortgage balance, mortgage rate and home value.
constexpr std::array<int, 4> home_items = {17, 18, 19, 20};

// A text field of the width: the label left-aligned, cut or padded.
std::string label_field(std::string_view label, int width) {
    // In the mask two backslashes enclose the blanks and count towards the field, so a width of 25
    // needs 23 blanks between them. The width must be at least 2, as a negative count would turn
    // into a huge size.
    return console::format_using(
        "\\" + std::string(static_cast<std::size_t>(width - 2), ' ') + "\\", label);
}

}  // namespace

AssumptionTable built_in_table() {
    using enum ValueFormat;
    // The order is part of the contract: a row inserted or moved here shifts the numbers that
    // rent_item and home_items rely on. Rates are held as fractions, so 0.055 stands for 5.5
    // percent.
    return {{{
        {"Life ins premiums ", 328, money_wide},
        {"Payroll deduct-not SS,IRS ", 225, money_narrow},
        {"Social sec premium ", 1595, money_wide},
        {"Utilities ", 1450, money_wide},
        {"Supermarket purchases ", 4777, money_wide},
        {"Home maintenance ", 80, money_wide},
        {"Prescriptions & medical ", 577, money_wide},
        {"Car pmts,gas,upkeep ", 4077, money_wide},
        {"Dept.store purchases ", 1666, money_wide},
        {"Installment pmts ", 452, money_wide},
        {"Misc inc.recreation ", 1901, money_wide},
        {"IRS tax      ", 2640, money_wide},
        {"Charity contributions ", 508, money_wide},
        {"Business expenses ", 0, money_wide},
        {"Annual mortgage pmt ", 3700, money_wide},
        {"Mort & car insurance ", 682, money_wide},
        {"Real estate tax ", 351, money_wide},
        {"Mortgage balance ", 27000, money_wide},
        {"Mort. interest rate ", 0.11f, rate},
        {"Home market value ", 50400, money_wide},
        {"Personal property value ", 15000, money_wide},
        {"State inc.tax of gross ", 0.022f, rate},
        {"Sales tax rate ", 0.06f, rate},
        {"Installment interest ", 0.18f, rate},
        {"Gross total income ", 24414, money_wide},
        {"# exemptions ", 3, whole},
        {"Total savings ", 3000, money_wide},
        {"IRA contribution ", 0, money_wide},
        {"# yrs to project ", 12, whole},
        {"Annual increase CPI ", 0.055f, rate},
        {"Base year      ", 1986, whole},
        {"Annual savings return ", 0.085f, rate},
        {"Annual income growth rate ", 0.06f, rate},
    }}};
}

std::string item_line(const AssumptionTable& table, int number) {
    const AssumptionItem& item = table.item(number);
    // Label and mask take 36 columns in every case: 25 + 11, 24 + 12, and 25 + 3 + 8 for whole
    // numbers and rates. The wide money format gives up one column of label for one more digit, so
    // a change to one width needs a matching change in the other.
    switch (item.format) {
        case ValueFormat::money_narrow:
            return label_field(item.label, 25) + console::format_using("#######,.##", item.value);
        case ValueFormat::money_wide:
            return label_field(item.label, 24) + console::format_using("########,.##", item.value);
        case ValueFormat::whole:
            return label_field(item.label, 25) + "   " +
                   console::format_using("########", item.value);
        case ValueFormat::rate:
            return label_field(item.label, 25) + "   " +
                   console::format_using("####.###", item.value);
    }
    // Reached only when the format is none of the four cases above; the line is then empty.
    return {};
}

void apply_renter_adjustment(AssumptionTable& table) {
    // Only the label changes. The amount stays, so the built-in 3700 now reads as rent until
    // another value is set.
    table.item(rent_item).label = rent_label;
    for (const int number : home_items) {
        // The home items stay in the table with a value of 0, so the numbers of the items after
        // them do not move. A second call changes nothing more.
        table.item(number).value = 0;
    }
}

}  // namespace ledgerly
