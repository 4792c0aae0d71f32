/*
 * Describes the forecaster to the console library: its names, its help texts and the function that
 * runs it, bundled in one object that built_in_program hands out.
 */
#include <console/program.h>

#include "ledgerly.h"

namespace {

// Both texts are views of string literals, which last for the whole run, so the static object
// below can refer to them at any time.
constexpr std::string_view help =
    "Describe a household's base year in a table of 33 assumptions (income,\n"
    "expenses, home and mortgage, savings, tax and growth rates), choose renter or\n"
    "owner and a tax filing status, and get a year-by-year projection of up to 50\n"
    "years: income, expenses, taxes, savings, home equity and net worth, and a\n"
    "table in constant base-year dollars, on the screen or on the printer.\n"
    "\n"
    "Keys:\n"
    "  arrow keys, 8, 2, 4, 6\n"
    "              move in the table\n"
    "  RETURN      edit the value under the bar\n"
    "  R           run the forecast\n"
    "  ESC         back to the menu\n"
    "\n"
    "Examples:\n"
    "  ledgerly\n"
    "  ledgerly --printer '|lp'\n";

constexpr std::string_view files =
    "  PRINTER.TXT\n"
    "              the printed report, in the current directory unless --printer\n"
    "              names another file, a command or none\n";

}  // namespace

namespace ledgerly {

const console::ConsoleProgram& built_in_program() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls give the same object.
    static const console::ConsoleProgram program{
        {"ledgerly", "LEDGERSCOPE", "The household finance forecaster LEDGERSCOPE", help, files},
        run};
    return program;
}

}  // namespace ledgerly
