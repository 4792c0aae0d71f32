// What the forecaster keeps for the whole program run.
#pragma once

#include "assumptions.h"
#include "projection_model.h"

namespace ledgerly {

struct Ledger {
    AssumptionTable assumptions = built_in_table();
    Tenure tenure = Tenure::owner;
    FilingStatus filing_status = FilingStatus::married_couple;
    ResultsTable results;
};

// Where the table screen or a run hands control.
enum class Next {
    table_screen,  // the table screen again, everything kept
    new_cycle,     // title screen and both questions; the table keeps its values
    exit,          // clear the screen and start the menu program
};

}  // namespace ledgerly
