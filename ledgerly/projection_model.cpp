// Every operation is single precision, in the order the household tax rules
// were written; the library is built without fused multiply-add, so each
// operation rounds on its own as the original program's did.
#include "projection_model.h"

#include <cmath>

namespace ledgerly {

namespace {

// The order has to follow Column, since column_heading indexes by the enumerator less one:
// net_worth is 10 and finds "Total net worth" at index 9.
constexpr std::array<std::string_view, column_count> headings = {
    "Year",
    "Gross income",
    "Fixed expenses",
    "Discre.expenses",
    "Savings",
    "Home value",
    "Per.prop.value",
    "Mort.balance",
    "Home equity",
    "Total net worth",
    "IRS tax",
    "Other taxes",
    "Deduct+exempns",
    "Taxable income",
    "Aftertax income",
    "FExp % gross",
    "DExp % gross",
    "Saving % gross",
    "Tax % of gross",
    "AT inc % gross",
    "%change savings",
};

// Amounts the model carries from one year to the next.
struct Carried {
    // A fraction, used as 1 + inflation: 0.04 means 4 percent a year.
    float inflation = 0;         // c
    float base_year = 0;         // B
    float supermarket = 0;       // S
    float real_estate_tax = 0;   // E
    float payment = 0;           // P: mortgage payment, or rent
    float sales_tax = 0;         // SAL, the base year's only
    // Itemized deductions without mortgage interest. Later years grow this part by inflation and
    // compute the interest anew from the balance.
    float other_deductions = 0;  // OD
    // Worked out afresh for each projected year, so a standard deduction stored here does not
    // carry into the next one.
    float itemized = 0;          // ID
};

// Personal exemptions of the calendar year, plus the IRA contribution.
float exemption_allowance(const AssumptionTable& table, const Carried& carried, float year) {
    const float exemptions = table.value(26);
    float allowance = 0;
    if (year <= 1987) {
        allowance = allowance + exemptions * 1900;
    }
    if (year == 1988) {
        allowance = allowance + exemptions * 1950;
    }
    if (year == 1989) {
        allowance = allowance + exemptions * 2000;
    }
    if (year > 1989) {
        // 1989 is the base of the growth: in 1990, at 4 percent inflation, two exemptions give
        // 1.04 * 2 * 2000 = 4160.
        allowance = allowance + std::pow(1 + carried.inflation, year - 1989) * exemptions * 2000;
    }
    return allowance + table.value(28);
}

float standard_base(FilingStatus filing_status) {
    switch (filing_status) {
        case FilingStatus::single:
            return 3000;
        case FilingStatus::head_of_household:
            return 4400;
        case FilingStatus::married_couple:
            return 5000;
    }
    // Reached only by a value outside the three enumerators.
    return 0;
}

// The standard deduction replaces the itemized deductions when larger.
void apply_standard_deduction(Carried& carried, FilingStatus filing_status, float year) {
    float power = year - 1988;
    // Years before 1988 use the 1988 amounts rather than deflating them. At 5 percent inflation a
    // single filer gets 1.05 squared * 3000 = 3307.50 in 1990.
    if (power < 0) {
        power = 0;
    }
    const float standard = std::pow(carried.inflation + 1, power) * standard_base(filing_status);
    if (standard > carried.itemized) {
        carried.itemized = standard;
    }
}

struct BracketLimits {
    float first = 0;
    float second = 0;
};

BracketLimits bracket_limits(const Carried& carried, FilingStatus filing_status, int row_number) {
    BracketLimits limits;
    switch (filing_status) {
        case FilingStatus::single:
            limits = {17850, 43150};
            break;
        case FilingStatus::head_of_household:
            limits = {25300, 61650};
            break;
        case FilingStatus::married_couple:
            limits = {29750, 71900};
            break;
    }
    const float power = carried.base_year + static_cast<float>(row_number) - 1988;
    // With an exponent of 0 or less the limits stay at their starting amounts. Otherwise both are
    // multiplied by the same factor, which keeps their proportion.
    if (power > 0) {
        const float growth = std::pow(1 + carried.inflation, power);
        limits.first = limits.first * growth;
        limits.second = limits.second * growth;
    }
    return limits;
}

// Brackets of 15, 28 and 33 percent; a negative taxable income gives a
// negative tax.
float federal_tax(float taxable, BracketLimits limits) {
    // Each later test overwrites the result with the tax for the whole amount, so the order from
    // low to high matters. For 50000 with limits 17850 and 43150 the result is 2677.50 + 7084 +
    // 2260.50 = 12022.
    float tax = taxable * 0.15f;
    if (taxable > limits.first) {
        tax = limits.first * 0.15f + (taxable - limits.first) * 0.28f;
    }
    if (taxable > limits.second) {
        tax = limits.first * 0.15f + (limits.second - limits.first) * 0.28f +
              (taxable - limits.second) * 0.33f;
    }
    return tax;
}

// Only the part above a share of gross income less the IRA contribution counts. With item 25 at
// 30000, item 28 at 2000 and a rate of 0.075 the floor is 2100, so 3000 gives 900 and 2000 gives
// 0.
float floored_deduction(float amount, const AssumptionTable& table, float floor_rate) {
    const float deduction =
        round_half_up(amount - (table.value(25) - table.value(28)) * floor_rate);
    return deduction < 0 ? 0 : deduction;
}

void project_base_year(const AssumptionTable& table, Tenure tenure, FilingStatus filing_status,
                       Carried& carried, ResultsRow& row) {
    const auto v = [&table](int item) { return table.value(item); };
    using enum Column;
    row[gross_income] = v(25);
    row[home_value] = v(20);
    row[mortgage_balance] = round_half_up(v(18));
    const float base_interest = v(18) * v(19);
    // Home value less what is owed after one year's payment net of interest.
    row[home_equity] = tenure == Tenure::renter
                           ? 0
                           : round_half_up(row[home_value] + v(15) - v(18) - base_interest);
    const float state_tax = row[gross_income] * v(22);
    carried.sales_tax = (v(4) + v(6) + v(7) + v(9) + v(10) + v(11) + carried.supermarket) * v(23);
    const float medical = floored_deduction(v(7), table, 0.075f);
    const float business = floored_deduction(v(14), table, 0.02f);
    carried.itemized =
        v(13) + base_interest + business + medical + state_tax + carried.real_estate_tax;
    // Taken before the standard deduction can overwrite itemized, so that later years grow the
    // household's real deductions.
    carried.other_deductions = carried.itemized - base_interest;
    apply_standard_deduction(carried, filing_status, carried.base_year);
    row[deductions_and_exemptions] =
        carried.itemized + exemption_allowance(table, carried, carried.base_year);
    row[taxable_income] = row[gross_income] - row[deductions_and_exemptions];
    // The base year's tax is the entered item 12; federal_tax is applied from the second year on.
    row[irs_tax] = v(12);
    row[savings] = v(27);
    row[personal_property] = v(21);
    row[fixed_expenses] = v(15) + v(16) + v(1) + v(2) + v(3) + v(6) + v(4) + v(12) + state_tax +
                          carried.real_estate_tax;
    row[discretionary_expenses] =
        v(7) + v(8) + v(9) + v(10) + v(11) + carried.supermarket + carried.sales_tax;
    row[net_worth] = row[savings] + row[personal_property] + row[home_equity];
    row[other_taxes] = state_tax + carried.sales_tax + carried.real_estate_tax;
    row[after_tax_income] = row[gross_income] - row[other_taxes] - row[irs_tax];
    const float gross = row[gross_income];
    row[fixed_percent] = percent_of(row[fixed_expenses], gross);
    row[discretionary_percent] = percent_of(row[discretionary_expenses], gross);
    row[tax_percent] = percent_of(row[irs_tax] + row[other_taxes], gross);
    row[after_tax_percent] = percent_of(row[after_tax_income], gross);
    // Federal tax is already part of fixed expenses, so it is not subtracted again. This function
    // leaves savings_change_percent as it finds it.
    row[saving_percent] =
        percent_of(row[gross_income] - row[fixed_expenses] - row[discretionary_expenses], gross);
}

void project_later_year(const AssumptionTable& table, Tenure tenure, FilingStatus filing_status,
                        int row_number, Carried& carried, const ResultsRow& previous,
                        ResultsRow& row) {
    const auto v = [&table](int item) { return table.value(item); };
    // x + x * rate and x * (1 + rate) can round differently in single precision, so replacing one
    // form by the other may change results.
    const auto grow = [](float x, float rate) { return x + x * rate; };
    using enum Column;
    const float c = carried.inflation;
    row[gross_income] = round_half_up(grow(previous[gross_income], v(33)));
    row[home_value] = round_half_up(grow(previous[home_value], c));
    row[personal_property] = round_half_up(grow(previous[personal_property], c));
    // The entered payment, not the carried one, pays the balance down.
    row[mortgage_balance] =
        round_half_up(previous[mortgage_balance] + previous[mortgage_balance] * v(19) - v(15));
    // Once the loan is paid off, equity equals the home value. The floor also holds a renter's
    // balance at 0, where item 15 is rent and would otherwise push it below.
    if (row[mortgage_balance] < 0) {
        row[mortgage_balance] = 0;
    }
    carried.other_deductions = (c + 1) * carried.other_deductions;
    // The year's interest is charged on the balance at the end of the previous year.
    carried.itemized = previous[mortgage_balance] * v(19) + carried.other_deductions;
    const float calendar_year = carried.base_year + static_cast<float>(row_number) - 1;
    apply_standard_deduction(carried, filing_status, calendar_year);
    row[deductions_and_exemptions] =
        carried.itemized + exemption_allowance(table, carried, calendar_year);
    const float state_tax = row[gross_income] * v(22);
    row[taxable_income] = row[gross_income] - row[deductions_and_exemptions];
    row[home_equity] = row[home_value] - row[mortgage_balance];
    row[irs_tax] = round_half_up(
        federal_tax(row[taxable_income], bracket_limits(carried, filing_status, row_number)));
    // Grown before other_taxes is summed, so that the sum contains this year's amount.
    carried.real_estate_tax = carried.real_estate_tax * c + carried.real_estate_tax;
    // The base-year sales tax, grown by one year only, in every later year.
    row[other_taxes] = round_half_up(carried.sales_tax * c + carried.sales_tax + state_tax +
                                     carried.real_estate_tax);
    row[after_tax_income] = round_half_up(row[gross_income] - row[irs_tax] - row[other_taxes]);
    const float gross = row[gross_income];
    row[after_tax_percent] = percent_of(row[after_tax_income], gross);
    row[tax_percent] = percent_of(row[irs_tax] + row[other_taxes], gross);
    // Has to run before the payment is updated below: carried.payment is still the amount
    // contained in the previous year's fixed expenses.
    const float fixed_without_taxes = grow(
        previous[fixed_expenses] - previous[other_taxes] - previous[irs_tax] - carried.payment, c);
    // Rent rises with inflation. An owner's payment stays level until the remaining balance is
    // smaller, then drops to that balance, and is 0 once the balance is 0.
    if (tenure == Tenure::renter) {
        carried.payment = (c + 1) * carried.payment;
    } else if (row[mortgage_balance] < carried.payment) {
        carried.payment = row[mortgage_balance];
    }
    row[fixed_expenses] =
        round_half_up(fixed_without_taxes + row[irs_tax] + row[other_taxes] + carried.payment);
    // Takes the supermarket amount out and grows the rest, so carried.supermarket must still be
    // last year's here. With 10000 in total, 4000 of it supermarket, and 5 percent inflation this
    // gives 10000 + 300 - 4000 = 6300; adding the grown 4200 makes 10500.
    const float discretionary = previous[discretionary_expenses] +
                                (previous[discretionary_expenses] - carried.supermarket) * c -
                                carried.supermarket;
    carried.supermarket = carried.supermarket * c + carried.supermarket;
    row[discretionary_expenses] = round_half_up(discretionary + carried.supermarket);
    row[discretionary_percent] = percent_of(row[discretionary_expenses], gross);
    row[fixed_percent] = percent_of(row[fixed_expenses], gross);
    // Last year's savings earn the rate in item 32 before the year's surplus or shortfall is
    // added: 10000 at 6 percent, with income 40000 and expenses 38000, becomes 12600. Taxes come
    // off through fixed expenses.
    row[savings] = round_half_up(previous[savings] * (v(32) + 1) - row[discretionary_expenses] -
                                 row[fixed_expenses] + row[gross_income]);
    row[net_worth] = row[savings] + row[personal_property] + row[home_equity];
    row[saving_percent] =
        percent_of(row[gross_income] - row[fixed_expenses] - row[discretionary_expenses], gross);
    // Measured against the base-year savings in item 27, not against the previous year.
    row[savings_change_percent] = percent_of(row[savings] - v(27), v(27));
}

}  // namespace

std::string_view column_heading(Column column) {
    // A value outside 1 to 21 makes at() throw std::out_of_range instead of reading past the
    // array.
    return headings.at(static_cast<std::size_t>(column) - 1);
}

// Counting up avoids converting item 29 to int, which would be undefined for a value beyond int's
// range. 12.7 gives 12, 80 gives 50, and 0 or a negative value gives 0.
int year_count(const AssumptionTable& table) {
    int count = 0;
    while (count < max_years && static_cast<float>(count + 1) <= table.value(29)) {
        ++count;
    }
    return count;
}

float round_half_up(float x) {
    return std::floor(x + 0.5f);
}

float percent_of(float numerator, float denominator) {
    return denominator == 0 ? 0 : numerator / denominator * 100;
}

void run_projection(const AssumptionTable& table, Tenure tenure, FilingStatus filing_status,
                    ResultsTable& results) {
    Carried carried;
    carried.supermarket = table.value(5);
    carried.real_estate_tax = table.value(17);
    carried.inflation = table.value(30);
    carried.payment = table.value(15);
    carried.base_year = table.value(31);
    const int years = year_count(table);
    for (int year = 1; year <= years; ++year) {
        ResultsRow& row = results.row(year);
        // The caller's table may hold an earlier run, and project_base_year does not write
        // savings_change_percent, so the old figures have to be cleared.
        row.values.fill(0);
        row[Column::year] = carried.base_year + static_cast<float>(year) - 1;
    }
    // Comes before the later years because it sets the sales tax and other deductions that they
    // read from carried.
    project_base_year(table, tenure, filing_status, carried, results.row(1));
    // Ascending order is required: each year reads the finished row before it and changes carried
    // for the next.
    for (int year = 2; year <= years; ++year) {
        project_later_year(table, tenure, filing_status, year, carried, results.row(year - 1),
                           results.row(year));
    }
}

}  // namespace ledgerly
