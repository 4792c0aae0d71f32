// One run of the forecaster, from R on the table screen to the question
// whether to run again.
#pragma once

#include "ledger.h"

#include <console/console.h>

namespace ledgerly {

// Checks the year count, asks for the run title and the device, writes the
// listing, runs the model and writes the tables. A printer that fails is
// reported on the screen and the table screen comes back, nothing lost.
Next run_forecast(console::Console& console, Ledger& ledger);

}  // namespace ledgerly
