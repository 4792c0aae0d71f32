// The assumption table: the 33 base-year items the household is described
// by, and the 36-character item line each is shown and printed as.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ledgerly {

constexpr int item_count = 33;
constexpr std::string_view table_heading = "ASSUMPTIONS AND BASE YEAR VALUES";

enum class Tenure { renter = 1, owner = 2 };
enum class FilingStatus { single = 1, head_of_household = 2, married_couple = 3 };

// How an item's value is written: 0 and 1 money, 2 a whole number, 3 three
// decimals (rates).
enum class ValueFormat { money_narrow = 0, money_wide = 1, whole = 2, rate = 3 };

struct AssumptionItem {
    std::string label;  // trailing blanks are part of it
    float value = 0;
    ValueFormat format = ValueFormat::money_wide;
};

// Items are numbered 1 to 33, as the model and the report refer to them.
struct AssumptionTable {
    std::array<AssumptionItem, item_count> items;

    AssumptionItem& item(int number) { return items.at(static_cast<std::size_t>(number - 1)); }
    const AssumptionItem& item(int number) const {
        return items.at(static_cast<std::size_t>(number - 1));
    }
    float value(int number) const { return item(number).value; }
};

AssumptionTable built_in_table();

// The item's label and value in its format. A value too wide for its field
// is written whole after "%", so the line grows.
std::string item_line(const AssumptionTable& table, int number);

// A renter pays rent in item 15 and has no home: the label of item 15
// changes and items 17 to 20 become 0.
void apply_renter_adjustment(AssumptionTable& table);

}  // namespace ledgerly
