/*
 * Runs the projection on the built-in assumption table, or on a copy with some numbered items
 * overwritten, and compares cells of the result rows. Row 1 is the base year and row n lies n - 1
 * years later. Expected amounts are plain numbers or short formulas that rebuild the rule under
 * test, so a changed built-in figure or rounding step can fail several tests at once. The tests
 * share helpers but no state.
 */
#include "projection_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ledgerly {
namespace {

using enum Column;

struct Expected {
    Column column;
    double value;
};

// Uses a fresh ResultsTable on each call, so no row of an earlier run can satisfy a check.
ResultsTable project(const AssumptionTable& table, Tenure tenure = Tenure::owner,
                     FilingStatus status = FilingStatus::married_couple) {
    ResultsTable results;
    run_projection(table, tenure, status, results);
    return results;
}

// EXPECT_NEAR does not stop the test, so one run reports every wrong column of the row; a
// tolerance of 0 demands equality.
void expect_row(const ResultsRow& row, const std::vector<Expected>& expected, double tolerance) {
    for (const Expected& e : expected) {
        EXPECT_NEAR(row[e.column], e.value, tolerance)
            << "column " << static_cast<int>(e.column) << " (" << column_heading(e.column) << ")";
    }
}

// The non-tax part of fixed expenses: what the payment or rent and the
// insurance, premiums and utilities come to.
double fixed_without_taxes(const ResultsRow& row) {
    return row[fixed_expenses] - row[irs_tax] - row[other_taxes];
}

TEST(ProjectionModel, BaseYearOfTheBuiltInTable) {
    const ResultsTable results = project(built_in_table());
    // The columns check one another: 24414 - 2640 - 1542.29 is the after-tax 20231.71, and the
    // shares 47.47, 57.77 and -5.24 add up to 100, the last negative because expenses exceed
    // income. Home equity of 24130 is 50400 less 26270, the balance shown in row 2, not the 27000
    // of this row.
    expect_row(results.row(1),
               {{year, 1986},
                {gross_income, 24414},
                {fixed_expenses, 11588.11},
                {discretionary_expenses, 14104.18},
                {savings, 3000},
                {home_value, 50400},
                {personal_property, 15000},
                {mortgage_balance, 27000},
                {home_equity, 24130},
                {net_worth, 42130},
                {irs_tax, 2640},
                {other_taxes, 1542.29},
                {deductions_and_exemptions, 10700},
                {taxable_income, 13714},
                {after_tax_income, 20231.71},
                {fixed_percent, 47.47},
                {discretionary_percent, 57.77},
                {saving_percent, -5.24},
                {tax_percent, 17.13},
                {after_tax_percent, 82.87},
                {savings_change_percent, 0}},
               0.006);
}

TEST(ProjectionModel, LaterYearsOfTheBuiltInTable) {
    // Row 2 is row 1 moved on a year: income 24414 x 1.06 = 25878.84 becomes 25879, the mortgage
    // is 27000 + 2970 interest - 3700 = 26270, and the tax is 15 % of 15179 = 2276.85, so 2277.
    const ResultsTable results = project(built_in_table());
    // Every later-year amount is rounded to whole dollars.
    expect_row(results.row(2),
               {{year, 1987},
                {gross_income, 25879},
                {fixed_expenses, 11517},
                {discretionary_expenses, 14880},
                {savings, 2737},
                {home_value, 53172},
                {personal_property, 15825},
                {mortgage_balance, 26270},
                {home_equity, 26902},
                {net_worth, 45464},
                {irs_tax, 2277},
                {other_taxes, 1630},
                {deductions_and_exemptions, 10700},
                {taxable_income, 15179},
                {after_tax_income, 21972}},
               0);
    // Rounding feeds forward: 24414 x 1.06^11 in one step is about 46345, but eleven rounded steps
    // arrive at 46346.
    expect_row(results.row(12),
               {{year, 1997},
                {gross_income, 46346},
                {mortgage_balance, 12724},
                {net_worth, 130434},
                {irs_tax, 4356},
                {savings, 25303}},
               0);
    EXPECT_NEAR(results.row(2)[savings_change_percent], (2737.0 - 3000) / 3000 * 100, 1e-3);
}

TEST(ProjectionModel, RenterHasNoHomeAndRentGrowsWithPrices) {
    AssumptionTable table = built_in_table();
    apply_renter_adjustment(table);
    const ResultsTable results = project(table, Tenure::renter);
    for (int y = 1; y <= 12; ++y) {
        const ResultsRow& row = results.row(y);
        EXPECT_EQ(row[home_value], 0) << y;
        EXPECT_EQ(row[mortgage_balance], 0) << y;
        EXPECT_EQ(row[home_equity], 0) << y;
        EXPECT_EQ(row[net_worth], row[savings] + row[personal_property]) << y;
    }
    // Rent and the other fixed items all grow by the inflation rate, so the
    // non-tax fixed expenses do too (within the yearly rounding).
    for (int y = 3; y <= 12; ++y) {
        // Starting at row 3 keeps the unrounded cents of row 1 out of the comparison.
        EXPECT_NEAR(fixed_without_taxes(results.row(y)),
                    fixed_without_taxes(results.row(y - 1)) * 1.055, 2.0)
            << y;
    }
}

TEST(ProjectionModel, OwnerPaymentIsNotGrown) {
    const ResultsTable results = project(built_in_table());
    // Only the part other than the payment grows: 3700 stays fixed.
    for (int y = 3; y <= 12; ++y) {
        // Row 2 holds 11517 - 2277 - 1630 = 7610. Growing only the 3910 beside the payment gives
        // about 7825 for row 3; growing all of it would give about 8029.
        EXPECT_NEAR(fixed_without_taxes(results.row(y)),
                    (fixed_without_taxes(results.row(y - 1)) - 3700) * 1.055 + 3700, 2.0)
            << y;
    }
}

TEST(ProjectionModel, PaidOffMortgageStopsThePayment) {
    AssumptionTable table = built_in_table();
    // Item 18 is the opening mortgage balance, lowered so that the loan ends early in the
    // projection.
    table.item(18).value = 5000;
    const ResultsTable results = project(table);
    // 5000 + 550 interest - 3700 leaves 1850; the next year would go negative.
    EXPECT_EQ(results.row(2)[mortgage_balance], 1850);
    // 1850 plus 11 % interest is 2053.50, less than a payment of 3700, so the balance is held at 0
    // and equity becomes the whole home value.
    for (int y = 3; y <= 12; ++y) {
        EXPECT_EQ(results.row(y)[mortgage_balance], 0) << y;
        EXPECT_EQ(results.row(y)[home_equity], results.row(y)[home_value]) << y;
    }
    // The other fixed items of row 1, without its full payment: the base that keeps growing
    // whatever the loan does.
    const double row1_rest = results.row(1)[fixed_expenses] - results.row(1)[other_taxes] -
                             results.row(1)[irs_tax] - 3700;
    // The last payment is the remaining balance, then nothing.
    EXPECT_NEAR(fixed_without_taxes(results.row(2)), row1_rest * 1.055 + 1850, 1.0);
    EXPECT_NEAR(fixed_without_taxes(results.row(3)),
                (fixed_without_taxes(results.row(2)) - 1850) * 1.055, 1.0);
    for (int y = 4; y <= 12; ++y) {
        EXPECT_NEAR(fixed_without_taxes(results.row(y)),
                    fixed_without_taxes(results.row(y - 1)) * 1.055, 1.0)
            << y;
    }
}

TEST(ProjectionModel, YearCountSetsTheProjectedRowsOnly) {
    struct Case {
        float item29;
        int rows;
    };
    // 12.7 gives 12 rows, so the fraction is dropped, not rounded.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{12.7f, 12}, Case{50, 50}}) {
        AssumptionTable table = built_in_table();
        table.item(29).value = c.item29;
        EXPECT_EQ(year_count(table), c.rows) << c.item29;
        ResultsTable results;
        // No projected row has the year -7, so finding it after the run proves that the cell was
        // left alone.
        for (ResultsRow& row : results.rows) {
            row.values.fill(-7);
        }
        run_projection(table, Tenure::owner, FilingStatus::married_couple, results);
        // Row 1 is always computed; its year is set only when it is shown.
        EXPECT_EQ(results.row(1)[gross_income], 24414) << c.item29;
        EXPECT_EQ(results.row(1)[year], c.rows >= 1 ? 1986 : -7) << c.item29;
        // run_projection does not reset the year of rows past the count, so a table reused with a
        // smaller count still holds its old years there. ASSERT_EQ ends the whole test at the
        // first wrong row.
        for (int y = 2; y <= max_years; ++y) {
            const float expected_year = y <= c.rows ? static_cast<float>(1985 + y) : -7.0f;
            ASSERT_EQ(results.row(y)[year], expected_year) << c.item29 << " row " << y;
        }
    }
}

TEST(ProjectionModel, FiftyYearsGrowIncomeByItem33) {
    AssumptionTable table = built_in_table();
    table.item(29).value = 50;
    const ResultsTable results = project(table);
    const ResultsRow& last = results.row(50);
    EXPECT_EQ(last[year], 2035);
    // 49 yearly steps separate rows 1 and 50, which makes about 424,254; the tolerance leaves room
    // for rounding carried from year to year.
    EXPECT_NEAR(last[gross_income], 24414 * std::pow(1.06, 49), 30.0);
    for (const float value : last.values) {
        EXPECT_TRUE(std::isfinite(value));
    }
}

// With no itemized deductions, column 13 is the standard deduction plus the
// exemptions of the calendar year plus the IRA contribution (1000).
TEST(ProjectionModel, ExemptionAndStandardDeductionFollowTheCalendarYear) {
    AssumptionTable table = built_in_table();
    // These items feed the itemized total; at 0 they leave the standard deduction as the larger
    // amount, which is the one used.
    for (const int item : {13, 17, 18, 22}) {
        table.item(item).value = 0;
    }
    table.item(28).value = 1000;
    struct Case {
        FilingStatus status;
        int row;
        double deductions;
    };
    // The standard deduction starts to grow by 5.5 % in row 4 (5000 x 1.055 = 5275), the
    // exemptions a year later (6000 x 1.055 = 6330 in row 5), so the two run one power of 1.055
    // apart.
    const Case cases[] = {
        {FilingStatus::married_couple, 1, 5000 + 3 * 1900 + 1000},
        {FilingStatus::married_couple, 2, 5000 + 3 * 1900 + 1000},
        {FilingStatus::married_couple, 3, 5000 + 3 * 1950 + 1000},
        {FilingStatus::married_couple, 4, 5275 + 3 * 2000 + 1000},
        {FilingStatus::married_couple, 5, 5565.125 + 6330 + 1000},
        {FilingStatus::married_couple, 6, 5871.207 + 6678.15 + 1000},
        {FilingStatus::single, 1, 3000 + 5700 + 1000},
        {FilingStatus::single, 4, 3165 + 6000 + 1000},
        {FilingStatus::head_of_household, 3, 4400 + 5850 + 1000},
        {FilingStatus::head_of_household, 5, 4897.31 + 6330 + 1000},
    };
    for (const Case& c : cases) {
        const ResultsTable results = project(table, Tenure::owner, c.status);
        // The column keeps its cents in later rows, such as 12895.125 in row 5 for a couple.
        EXPECT_NEAR(results.row(c.row)[deductions_and_exemptions], c.deductions, 0.01)
            << "status " << static_cast<int>(c.status) << " row " << c.row;
    }
}

TEST(ProjectionModel, ItemizedDeductionsAboveTheStandardAreKept) {
    // Medical expenses count above 7.5 % and business expenses above 2 % of
    // gross income less the IRA contribution (item 28), which is deducted too.
    struct Case {
        float medical;
        float business;
        float ira;
        double deducted;
    };
    const Case cases[] = {
        {577, 0, 0, 0},                // below 24414 x 7.5 % = 1831.05
        {5000, 0, 0, 3169},            // 5000 - 1831.05, rounded
        {5000, 0, 1000, 3244 + 1000},  // 5000 - 23414 x 7.5 %
        {577, 2000, 0, 1512},          // 2000 - 24414 x 2 %
    };
    for (const Case& c : cases) {
        AssumptionTable table = built_in_table();
        // Charity of 10000 alone exceeds the standard 5000, so each case itemizes and the medical
        // and business thresholds show in the total.
        table.item(13).value = 10000;
        table.item(7).value = c.medical;
        table.item(14).value = c.business;
        table.item(28).value = c.ira;
        const ResultsTable results = project(table);
        // Charity + mortgage interest + state tax + real estate tax + exemptions.
        EXPECT_NEAR(results.row(1)[deductions_and_exemptions],
                    10000 + 2970 + 537.108 + 351 + 5700 + c.deducted, 0.01)
            << c.medical << " " << c.business << " " << c.ira;
    }
}

// Income held level (item 33 = 0) and deductions at the standard 5000 (or
// 3000 single), so column 13 is 10700 (8700) and taxable income known.
TEST(ProjectionModel, FederalTaxUsesThreeBrackets) {
    struct Case {
        FilingStatus status;
        float gross;
        float tax;
    };
    // For a couple, 100001 leaves 89301 taxable: 29750 x 15 % + 42150 x 28 % + 17401 x 33 % =
    // 22006.83, so 22007. A gross of 5000 leaves -5700, and 15 % of that is -855.
    const Case cases[] = {
        {FilingStatus::married_couple, 20001, 1395},     // 9301 x 15 %
        {FilingStatus::married_couple, 50001, 7137},     // 29750 at 15 %, 9551 at 28 %
        {FilingStatus::married_couple, 100001, 22007},   // and 17401 above 71900 at 33 %
        {FilingStatus::married_couple, 5000, -855},      // no floor at zero
        {FilingStatus::single, 60000, 12451},            // 17850, 25300, 8150
        {FilingStatus::head_of_household, 40000, 5083},  // 25300, 4600 (col 13 10100)
    };
    for (const Case& c : cases) {
        AssumptionTable table = built_in_table();
        // Item 18 can stay: interest on the built-in loan, 2970 at first and less later, is below
        // even the single deduction of 3000. Item 33 at 0 makes the gross of row 2 equal item 25.
        for (const int item : {13, 17, 22, 33}) {
            table.item(item).value = 0;
        }
        table.item(25).value = c.gross;
        const ResultsTable results = project(table, Tenure::owner, c.status);
        // Row 2 is checked because the tax of row 1 does not follow these brackets: the built-in
        // table shows 2640 there, where 15 % of 13714 would be 2057.10.
        EXPECT_EQ(results.row(2)[irs_tax], c.tax) << c.gross;
    }
}

TEST(ProjectionModel, BracketsGrowWithPricesAfter1988) {
    AssumptionTable table = built_in_table();
    for (const int item : {13, 17, 22, 33}) {
        table.item(item).value = 0;
    }
    table.item(25).value = 50001;
    // Item 31 is the base year, so row 2 becomes 1991.
    table.item(31).value = 1990;
    const ResultsTable results = project(table);
    // 1991: limits x 1.055^4, standard deduction 5000 x 1.055^3, exemptions
    // 6000 x 1.055^2.
    const double growth = std::pow(1.055, 4);
    const double taxable = 50001 - 5000 * std::pow(1.055, 3) - 6000 * std::pow(1.055, 2);
    const double limit = 29750 * growth;
    // The limit is about 36855 and taxable income about 37452, so some 597 is taxed at 28 % and
    // the result is 5695; with the limit left at 29750 it would be 6619.
    EXPECT_EQ(results.row(2)[irs_tax], std::floor(limit * 0.15 + (taxable - limit) * 0.28 + 0.5));
}

TEST(ProjectionModel, ZeroIncomeOrSavingsGiveZeroPercentages) {
    AssumptionTable table = built_in_table();
    table.item(25).value = 0;
    table.item(27).value = 0;
    const ResultsTable results = project(table);
    for (int y = 1; y <= 12; ++y) {
        for (int column = 16; column <= column_count; ++column) {
            EXPECT_EQ(results.row(y)[static_cast<Column>(column)], 0)
                << "row " << y << " column " << column;
        }
    }
    // Savings do move away from 0, so the zero change percentages above do not come from a balance
    // that never changed.
    EXPECT_NE(results.row(12)[savings], 0);
}

TEST(ProjectionModel, RoundingTakesHalvesUp) {
    // Matches floor(x + 0.5): -2.5 gives floor(-2.0) = -2, where std::round would give -3.
    EXPECT_EQ(round_half_up(2.5f), 3);
    EXPECT_EQ(round_half_up(-2.5f), -2);
    EXPECT_EQ(round_half_up(-2.6f), -3);
    EXPECT_EQ(round_half_up(0.49f), 0);
}

}  // namespace
}  // namespace ledgerly
