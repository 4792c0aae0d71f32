/*
 * Drives the program's cycles: title screen, two questions, then the table screen, whose result
 * decides whether another cycle starts. One Ledger lives across the cycles and carries the
 * answers, the assumptions and the results into edit_table. When the loop ends, the screen is
 * cleared and the menu program is started.
 */
#include "ledgerly.h"

#include "editor.h"
#include "ledger.h"
#include "text_screen.h"

#include <array>
#include <string_view>

namespace ledgerly {

namespace {

struct CreditLine {
    std::string_view text;
    int colour;
};

// Rows 12 to 17 of the title screen.
constexpr std::array<CreditLine, 6> credits = {{
    {"The household finance forecaster", grey},
    {"", grey},
    {"Income, expenses, taxes, savings and net worth", cyan},
    {"projected year by year, up to 50 years ahead", cyan},
    {"", yellow},
    {"Describe your household, then press R to run", yellow},
}};

void show_title(console::Console& console) {
    console.color(bright_white, blue);
    console.cls();
    console.color(light_cyan, blue);
    console.locate(8, 28);
    console.print("PELLANORVIXAM presents...");
    console.color(light_magenta, blue);
    console.locate(10, 24);
    console.print("LEDGERSCOPE");
    int row = 12;
    for (const CreditLine& line : credits) {
        console.color(line.colour, blue);
        // Centres the text: 44 characters on an 80-column row start at (80 - 44) / 2 + 1 = 19. An
        // empty line prints nothing but still takes its row.
        console.locate(row++, (screen_columns - static_cast<int>(line.text.size())) / 2 + 1);
        console.print(line.text);
    }
    console.color(light_cyan, blue);
    console.locate(19, 29);
    console.print("Press any key to begin.");
    console.wait_key();
}

void print_at(console::Console& console, int row, std::string_view text) {
    console.locate(row, 1);
    console.print(text);
}

Tenure ask_tenure(console::Console& console) {
    console.color(bright_white, black);
    console.cls();
    console.color(yellow, black);
    print_at(console, 8, "Housing Tenure:");
    print_at(console, 10, "Choose   1. renter");
    print_at(console, 11, "         2. owner");
    // A key other than 1 counts as owner, so the question is not repeated.
    const Tenure tenure = console.wait_key() == "1" ? Tenure::renter : Tenure::owner;
    print_at(console, 12, console::format_number(static_cast<float>(tenure)));
    return tenure;
}

// Continues on the screen that ask_tenure cleared, below its question and in the colours it left,
// so it has to be called second. A key other than 1 or 2 means married couple.
FilingStatus ask_filing_status(console::Console& console) {
    print_at(console, 16, "Tax filing status:");
    print_at(console, 18, "Choose   1. single");
    print_at(console, 19, "         2. head of household");
    print_at(console, 20, "         3. married couple household");
    const std::string key = console.wait_key();
    const FilingStatus status = key == "1"   ? FilingStatus::single
                                : key == "2" ? FilingStatus::head_of_household
                                             : FilingStatus::married_couple;
    print_at(console, 21, console::format_number(static_cast<float>(status)));
    return status;
}

}  // namespace

void run(console::Console& console) {
    console.screen(console::ScreenMode::text80);
    // Loaded once: later cycles keep every value and label the user changed.
    Ledger ledger;
    // Starting from new_cycle makes the first pass show the title and ask both questions.
    Next next = Next::new_cycle;
    while (next == Next::new_cycle) {
        show_title(console);
        ledger.tenure = ask_tenure(console);
        ledger.filing_status = ask_filing_status(console);
        if (ledger.tenure == Tenure::renter) {
            // Done before the table screen is drawn, so the user sees the renter's label and zeros
            // there and can still edit them.
            apply_renter_adjustment(ledger.assumptions);
        }
        next = edit_table(console, ledger);
    }
    console.cls();
    console.start_program("NAVIHOME");
}

}  // namespace ledgerly
