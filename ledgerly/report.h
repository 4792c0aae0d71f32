// The written report: the assumption listing, five tables of result
// columns and one table in constant dollars, to the screen or the printer.
#pragma once

#include "ledger.h"

#include <console/console.h>

#include <string_view>

namespace ledgerly {

struct ReportDevice {
    console::OutputStream& out;
    // Set when the report goes to the screen: each table is then preceded by
    // a pause and a cleared screen, and the last one followed by a pause.
    console::Console* screen = nullptr;
};

void write_listing(ReportDevice device, std::string_view title, const AssumptionTable& table);

// The rows projected by the last model run.
void write_result_tables(ReportDevice device, const Ledger& ledger);
void write_constant_dollar_table(ReportDevice device, const Ledger& ledger);

}  // namespace ledgerly
