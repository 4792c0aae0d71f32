// The projection model: turns the assumption table, tenure and filing
// status into one row of 21 result columns per year, in single precision.
// No screen output.
#pragma once

#include "assumptions.h"

#include <array>
#include <string_view>

namespace ledgerly {

constexpr int column_count = 21;
constexpr int max_years = 50;

// Result columns, numbered 1 to 21.
enum class Column {
    year = 1,
    gross_income,
    fixed_expenses,
    discretionary_expenses,
    savings,
    home_value,
    personal_property,
    mortgage_balance,
    home_equity,
    net_worth,
    irs_tax,
    other_taxes,
    deductions_and_exemptions,
    taxable_income,
    after_tax_income,
    fixed_percent,
    discretionary_percent,
    saving_percent,
    tax_percent,
    after_tax_percent,
    savings_change_percent,
};

struct ResultsRow {
    std::array<float, column_count> values{};

    float& operator[](Column column) { return values[static_cast<std::size_t>(column) - 1]; }
    float operator[](Column column) const { return values[static_cast<std::size_t>(column) - 1]; }
};

// Rows 1 to 50; row y is the calendar year base year + y - 1. A run sets
// the rows it projects and leaves the others as they were.
struct ResultsTable {
    std::array<ResultsRow, max_years> rows{};

    ResultsRow& row(int year) { return rows.at(static_cast<std::size_t>(year - 1)); }
    const ResultsRow& row(int year) const { return rows.at(static_cast<std::size_t>(year - 1)); }
};

std::string_view column_heading(Column column);

// Rows 1 to the largest whole number not above item 29, at most 50.
int year_count(const AssumptionTable& table);

// Fills rows 1 to year_count(table); row 1 is computed even when no row is
// projected. Percentages of a zero gross income or of zero base-year
// savings are 0.
void run_projection(const AssumptionTable& table, Tenure tenure, FilingStatus filing_status,
                    ResultsTable& results);

// numerator / denominator x 100, or 0 when the denominator is 0.
float percent_of(float numerator, float denominator);

// The model's and the report's rounding: floor(x + 0.5), so -2.5 gives -2.
float round_half_up(float x);

}  // namespace ledgerly
