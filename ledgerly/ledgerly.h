// The household finance forecaster LEDGERSCOPE.
#pragma once

#include <console/console.h>

namespace ledgerly {

// Cycles of title screen, tenure and filing-status questions and table
// screen until the user quits; then the menu program starts.
void run(console::Console& console);

}  // namespace ledgerly
