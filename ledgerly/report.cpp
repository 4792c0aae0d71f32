/*
 * Writes the report in three parts: the assumption listing, five tables of four result columns,
 * and a table in constant base-year dollars. Text goes to the device's output stream; when the
 * device also has a screen, pause stops for RETURN between tables. The functions compute no
 * projection, so the ledger's results must already match its assumptions when the tables are
 * written.
 */
#include "report.h"

#include <console/number_format.h>

#include <array>
#include <cmath>
#include <string>

namespace ledgerly {

namespace {

constexpr std::array<int, 4> heading_columns = {17, 33, 49, 65};
// Values start three columns to the right of their headings; changing one list means changing the
// other.
constexpr std::array<int, 4> value_columns = {20, 36, 52, 68};
// Five tables of four columns cover result columns 2 to 21; the year, column 1, is printed at the
// start of each row instead.
constexpr std::array<int, 5> first_columns_of_tables = {2, 6, 10, 14, 18};
constexpr std::array<Column, 4> constant_dollar_columns = {
    Column::gross_income, Column::net_worth, Column::savings, Column::savings_change_percent};
constexpr int prompt_row = 25;
constexpr int prompt_column = 50;

// On the screen only: waits for RETURN below the table just written.
void pause(ReportDevice device, bool clear_after) {
    // Without a screen there is nobody to wait for, so the report runs straight through.
    if (device.screen == nullptr) {
        return;
    }
    console::Console& screen = *device.screen;
    screen.print_line();
    screen.locate(prompt_row, prompt_column);
    screen.input_line("To continue, press <RETURN>.");
    if (clear_after) {
        screen.cls();
    }
}

void write_heading(ReportDevice device, const std::array<Column, 4>& columns) {
    device.out.print("Year");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        device.out.tab(heading_columns[i]);
        device.out.print(column_heading(columns[i]));
    }
    device.out.print_line();
}

// Continues a line on which the caller has already printed the year, and ends it.
void write_values(ReportDevice device, const std::array<float, 4>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        device.out.tab(value_columns[i]);
        device.out.print(console::format_number(round_half_up(values[i])));
    }
    device.out.print_line();
}

}  // namespace

void write_listing(ReportDevice device, std::string_view title, const AssumptionTable& table) {
    console::OutputStream& out = device.out;
    out.print_line(title);
    out.print_line();
    out.print_line(std::string(20, ' ') + std::string(table_heading));
    // Pairs items 1 and 2 up to 31 and 32. The odd last item is left out because item + 1 would
    // lie outside the table, and it gets its own line below.
    for (int item = 1; item < item_count; item += 2) {
        out.print(item_line(table, item));
        out.tab(40);
        out.print_line(item_line(table, item + 1));
    }
    out.print_line(item_line(table, item_count));
    out.print_line();
    out.print_line();
}

void write_result_tables(ReportDevice device, const Ledger& ledger) {
    const int years = year_count(ledger.assumptions);
    for (const int first : first_columns_of_tables) {
        std::array<Column, 4> columns{};
        for (int i = 0; i < 4; ++i) {
            columns[static_cast<std::size_t>(i)] = static_cast<Column>(first + i);
        }
        // Pausing before the table keeps what is already on the screen readable until RETURN, and
        // then clears it.
        pause(device, true);
        write_heading(device, columns);
        for (int year = 1; year <= years; ++year) {
            const ResultsRow& row = ledger.results.row(year);
            device.out.print(console::format_number(round_half_up(row[Column::year])));
            write_values(device,
                         {row[columns[0]], row[columns[1]], row[columns[2]], row[columns[3]]});
        }
        // The blank lines separate the tables, so none follow the last one.
        if (first != first_columns_of_tables.back()) {
            device.out.print_line();
            device.out.print_line();
        }
    }
}

// Gross income, net worth and savings deflated to base-year dollars by the
// inflation rate (item 30), and the change of the deflated savings against
// the base-year savings (item 27).
void write_constant_dollar_table(ReportDevice device, const Ledger& ledger) {
    const AssumptionTable& table = ledger.assumptions;
    console::OutputStream& out = device.out;
    pause(device, true);
    out.print_line();
    out.print_line();
    out.print_line("CONSTANT " + console::format_number(table.value(31)) + " DOLLARS");
    out.print_line();
    write_heading(device, constant_dollar_columns);
    out.print_line();
    const float inflation_factor = table.value(30) + 1;
    const float base_savings = table.value(27);
    const int years = year_count(table);
    for (int year = 1; year <= years; ++year) {
        const ResultsRow& row = ledger.results.row(year);
        // Year 1 has exponent 0 and keeps its amounts. At 4 percent, year 3 divides by 1.0816, so
        // savings of 10816 become 10000.
        const float deflator = std::pow(inflation_factor, static_cast<float>(year - 1));
        const float savings = row[Column::savings] / deflator;
        out.print(console::format_number(row[Column::year]));
        // The percentage uses the unrounded deflated savings; write_values rounds afterwards. Base
        // savings of 0 give 0 percent.
        write_values(device,
                     {row[Column::gross_income] / deflator, row[Column::net_worth] / deflator,
                      savings, percent_of(savings - base_savings, base_savings)});
    }
    // Waits without clearing, so this table stays on the screen when the function returns.
    pause(device, false);
}

}  // namespace ledgerly
