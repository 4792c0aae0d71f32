/*
 * Takes one run from the year check to the question about another run and returns the screen that
 * comes next. The year count is tested before anything is asked, and the device is opened only
 * after the title and the printer questions are answered. The listing, the projection and the
 * tables then follow on one stream; the projection has to precede the tables, because it is what
 * fills ledger.results. A DeviceError raised anywhere in that stretch leads back to the table
 * screen.
 */
#include "run_sequence.h"

#include "report.h"
#include "text_screen.h"

#include <memory>
#include <string>

namespace ledgerly {

namespace {

constexpr int title_row = 22;

bool is_answer(const std::string& key, char letter) {
    // Accepts both cases: for 'N' the second test is against 78 - 65 + 97 = 110, which is 'n'. An
    // empty or longer key string never matches.
    return key.size() == 1 && (key[0] == letter || key[0] == letter - 'A' + 'a');
}

void refuse_year_count(console::Console& console) {
    console.cls();
    console.print_line("Max of 50 years in forecast.");
    console.input_line("To continue, press <RETURN>. ", true);
}

std::string ask_title(console::Console& console) {
    console.print_line();
    console.locate(title_row, 1);
    // Blanks the whole row so that no earlier text shows beside the prompt; the printing moves the
    // cursor, hence the second locate.
    console.print(std::string(screen_columns, ' '));
    console.locate(title_row, 1);
    return console.input_line("Enter title for this run, press <RETURN>: ");
}

bool ask_printer(console::Console& console) {
    console.cls();
    console.locate(12, 1);
    console.print("Do you want to send the results to the printer (Y/N)? ");
    // Any key other than N or n counts as yes.
    if (is_answer(console.wait_key(), 'N')) {
        return false;
    }
    console.print_line();
    console.locate(15, 1);
    console.input_line("With printer on and paper in position, press <RETURN>. ");
    return true;
}

void show_printer_problem(console::Console& console, std::string_view problem) {
    console.cls();
    console.locate(12, 1);
    console.print("The report could not be printed:");
    console.locate(13, 1);
    console.print(problem);
    console.locate(15, 1);
    console.print("Press any key to return to the table.");
    console.wait_key();
}

Next ask_run_again(console::Console& console) {
    console.cls();
    console.locate(1, 1);
    console.print("ANOTHER RUN (Y/N)? ");
    if (is_answer(console.wait_key(), 'N')) {
        return Next::exit;
    }
    console.locate_row(8);
    console.print_line();
    console.print("Keep the same filing status and housing tenure (Y/N)? ");
    // Here any key other than Y or y counts as no and starts a new cycle.
    return is_answer(console.wait_key(), 'Y') ? Next::table_screen : Next::new_cycle;
}

}  // namespace

Next run_forecast(console::Console& console, Ledger& ledger) {
    console.color(yellow, black);
    // Item 29 is the number of years to project; exactly max_years still passes.
    if (ledger.assumptions.value(29) > max_years) {
        refuse_year_count(console);
        return Next::table_screen;
    }
    const std::string title = ask_title(console);
    const bool to_printer = ask_printer(console);
    try {
        const std::unique_ptr<console::OutputStream> out =
            console.open_output(to_printer ? "PRN" : "CON");
        console.cls();
        const ReportDevice device{*out, to_printer ? nullptr : &console};
        write_listing(device, title, ledger.assumptions);
        run_projection(ledger.assumptions, ledger.tenure, ledger.filing_status, ledger.results);
        write_result_tables(device, ledger);
        write_constant_dollar_table(device, ledger);
        // Closed inside the try, so that a DeviceError thrown while closing is reported like one
        // thrown while writing.
        out->close();
    } catch (const console::DeviceError& error) {
        show_printer_problem(console, error.what());
        return Next::table_screen;
    }
    return ask_run_again(console);
}

}  // namespace ledgerly
