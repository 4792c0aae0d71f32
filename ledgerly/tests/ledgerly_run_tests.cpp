// The whole program in the headless host, driven by key scripts as a user
// would type them.
#include "ledgerly.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ledgerly {
namespace {

constexpr console::ProgramInfo info{"ledgerly", "LEDGERSCOPE", "finance forecaster"};

// Title key, owner, married couple household.
constexpr std::string_view owner_married = "x23";
// From item 1 to item 29 (row 17, left column).
const std::string to_item_29 = [] {
    std::string keys;
    // Items are numbered across two columns, so one step down adds 2: 14 steps from item 1 give 1
    // + 28 = 29.
    for (int i = 0; i < 14; ++i) {
        keys += "{DOWN}";
    }
    return keys;
}();

// Cuts the text at the separators. A separator at the very end adds no empty last part, so
// "a\r\nb\r\n" gives two lines, not three, and an empty text gives none. Blank lines in the middle
// are kept, which the line counts below depend on.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return lines;
}

// Plays the key script against the whole program and hands back what it left: exit status, events,
// printer text, final screen and snapshot files. A script that stops while the program still waits
// for a key ends with status 3; one that quits properly ends with 0.
console::testing::RunResult run(const std::string& keys, bool printer_ready = true) {
    console::testing::RunOptions options;
    options.keys = keys;
    options.printer_ready = printer_ready;
    return console::testing::run_headless(info, ledgerly::run, options);
}

// The 25 rows of a {SNAP name} taken during the run, trailing blanks cut.
std::vector<std::string> snapshot(const console::testing::RunResult& result,
                                  const std::string& name) {
    std::ifstream in(result.dir / (name + ".txt"));
    std::vector<std::string> rows;
    std::string row;
    while (std::getline(in, row)) {
        rows.push_back(row);
    }
    // Makes indices 0 to 24 valid whatever was read. If the snapshot was never taken, the file
    // does not open and the rows come out empty, so a test fails on its comparison instead of
    // reading past the end.
    rows.resize(25);
    return rows;
}

// Quitting has two visible effects, and both are needed: a clean exit status and exactly one start
// event, for the menu program. A script that ran out of keys too early fails here first.
void expect_menu_started(const console::testing::RunResult& result) {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.events("start"), std::vector<std::string>{"start NAVIHOME"});
}

// Texts placed at their columns (from 1), blanks between.
std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
    std::string line;
    for (const auto& [column, text] : texts) {
        // Columns count from 1, so a text for column 17 needs 16 characters before it: "Year" is
        // padded from 4 to 16. The resize would also cut a line that is already longer, so texts
        // must be given in rising column order and must not reach into the next one.
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

// A number as the free format writes it: a blank or the minus, a blank after.
std::string free(const std::string& digits) {
    // The sign position is part of the field, so "3000" becomes " 3000 " and "-5" becomes "-5 ".
    // Digits of positive and negative numbers therefore start at the same column.
    return (digits[0] == '-' ? digits : " " + digits) + " ";
}

std::string heading_line(const std::vector<std::string>& headings) {
    return placed(
        {{1, "Year"}, {17, headings[0]}, {33, headings[1]}, {49, headings[2]}, {65, headings[3]}});
}

// Values start three columns to the right of their headings: the heading at 17 has its sign
// position at 20 and its first digit at 21. The result ends in the blank that follows the last
// number; the printer text keeps it, a screen snapshot does not.
std::string row_line(const std::string& year, const std::vector<std::string>& values) {
    return placed({{1, free(year)},
                   {20, free(values[0])},
                   {36, free(values[1])},
                   {52, free(values[2])},
                   {68, free(values[3])}});
}

// A title and 17 item rows, 18 lines in all. Row r holds item 2r - 1 on the left and item 2r on
// the right, so row 15 is items 29 and 30; item 33 stands alone in the last row. The index in this
// vector equals r, because the title takes index 0.
const std::vector<std::string> built_in_listing = {
    "                    ASSUMPTIONS AND BASE YEAR VALUES",
    "Life ins premiums             328.00   Payroll deduct-not SS,IRS     225.00",
    "Social sec premium          1,595.00   Utilities                   1,450.00",
    "Supermarket purchases       4,777.00   Home maintenance               80.00",
    "Prescriptions & medical       577.00   Car pmts,gas,upkeep         4,077.00",
    "Dept.store purchases        1,666.00   Installment pmts              452.00",
    "Misc inc.recreation         1,901.00   IRS tax                     2,640.00",
    "Charity contributions         508.00   Business expenses               0.00",
    "Annual mortgage pmt         3,700.00   Mort & car insurance          682.00",
    "Real estate tax               351.00   Mortgage balance           27,000.00",
    "Mort. interest rate            0.110   Home market value          50,400.00",
    "Personal property value    15,000.00   State inc.tax of gross         0.022",
    "Sales tax rate                 0.060   Installment interest           0.180",
    "Gross total income         24,414.00   # exemptions                       3",
    "Total savings               3,000.00   IRA contribution                0.00",
    "# yrs to project                  12   Annual increase CPI            0.055",
    "Base year                       1986   Annual savings return          0.085",
    "Annual income growth rate      0.060",
};

// The tables take result columns 2 to 21 in order, four at a time: heading c of table t, both from
// 0, is column 2 + 4t + c. "IRS tax" is table 2, heading 1, which gives 2 + 8 + 1 = 11, the number
// of irs_tax in the Column enum.
const std::vector<std::vector<std::string>> table_headings = {
    {"Gross income", "Fixed expenses", "Discre.expenses", "Savings"},
    {"Home value", "Per.prop.value", "Mort.balance", "Home equity"},
    {"Total net worth", "IRS tax", "Other taxes", "Deduct+exempns"},
    {"Taxable income", "Aftertax income", "FExp % gross", "DExp % gross"},
    {"Saving % gross", "Tax % of gross", "AT inc % gross", "%change savings"},
};

// The first two years of each result table, from the base-year and
// second-year figures of the built-in household.
const std::vector<std::vector<std::vector<std::string>>> first_rows = {
    {{"24414", "11588", "14104", "3000"}, {"25879", "11517", "14880", "2737"}},
    {{"50400", "15000", "27000", "24130"}, {"53172", "15825", "26270", "26902"}},
    {{"42130", "2640", "1542", "10700"}, {"45464", "2277", "1630", "10700"}},
    {{"13714", "20232", "47", "58"}, {"15179", "21972", "45", "57"}},
    {{"-5", "17", "83", "0"}, {"-2", "15", "85", "-9"}},
};

// The listing as the report writes it, below the run title.
std::vector<std::string> listing_lines(const std::string& title) {
    // Gives 22 lines: the title and a blank, the 18 listing lines, then two blanks before the
    // first table. The tests use 22 as the index of the first table heading.
    std::vector<std::string> lines = {title, ""};
    lines.insert(lines.end(), built_in_listing.begin(), built_in_listing.end());
    lines.insert(lines.end(), {"", ""});
    return lines;
}

// The fields of a result line: the year at column 1 and four values whose
// sign position is at columns 20, 36, 52 and 68.
std::vector<std::string> fields(const std::string& line) {
    // Splits at runs of blanks, so the result says nothing about column positions; those are
    // checked by rebuilding the line with row_line. It suits number rows, where a full row gives 5
    // fields, but headings such as "Gross income" would break into two.
    std::vector<std::string> found;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        found.push_back(word);
    }
    return found;
}

// The year a result line starts with, or nothing.
std::string year_of(const std::string& line) {
    const std::vector<std::string> found = fields(line);
    return found.empty() ? std::string() : found[0];
}

TEST(LedgerlyRun, PrinterReportFollowsTheReportLayout) {
    // The keys after the table screen appears: R starts a run, then come the run title, Y for the
    // printer, ENTER, and N to decline another run, which ends the program.
    const auto result = run(std::string(owner_married) + "RFIRST RUN{ENTER}Y{ENTER}N");
    expect_menu_started(result);
    const std::vector<std::string> lines = split(result.printer, "\r\n");
    // The terms are the listing, five tables of a heading and 12 years, two blank lines in each of
    // the four gaps, and the constant-dollar part with 6 lines above its 12 years: 113 lines. It
    // is an ASSERT because the code below indexes the lines without further bounds checks.
    ASSERT_EQ(lines.size(), 22u + 5 * 13 + 4 * 2 + 6 + 12);

    const std::vector<std::string> listing = listing_lines("FIRST RUN");
    for (std::size_t i = 0; i < listing.size(); ++i) {
        EXPECT_EQ(lines[i], listing[i]) << "line " << i + 1;
    }
    // A running position, moved on by one for each line checked. Lines must be consumed in print
    // order, so a check added or removed here shifts all that follow.
    std::size_t at = listing.size();
    std::map<std::string, std::vector<std::string>> rows_1997;
    for (std::size_t table = 0; table < 5; ++table) {
        EXPECT_EQ(lines[at++], heading_line(table_headings[table])) << "table " << table + 1;
        for (int year = 1986; year <= 1997; ++year) {
            const std::string& line = lines[at++];
            const std::size_t row = static_cast<std::size_t>(year - 1986);
            // The first two years are compared with fixed figures, which also hang together: in
            // 1986 the net worth of 42130 is the equity of 24130 plus property of 15000 plus
            // savings of 3000, and the 1987 home value is 50400 x 1.055 = 53172.
            if (row < 2) {
                EXPECT_EQ(line, row_line(std::to_string(year), first_rows[table][row]))
                    << "table " << table + 1;
                continue;
            }
            const std::vector<std::string> found = fields(line);
            ASSERT_EQ(found.size(), 5u) << line;
            // Rebuilding the line from its own fields tests the layout, not the amounts: a number
            // one column off makes the two differ, while a wrong amount in the right place passes.
            EXPECT_EQ(line,
                      row_line(std::to_string(year), {found[1], found[2], found[3], found[4]}));
            EXPECT_EQ(found[0], std::to_string(year));
            // The last year is kept because errors add up over the run. Income of 24414 growing by
            // 6% and rounded to whole dollars every year reaches 46346; rounding once at the end
            // would give 46345.
            if (year == 1997) {
                rows_1997[table_headings[table][0]] = found;
            }
        }
        // No blank lines follow the fifth table here, since the constant-dollar part below begins
        // with its own two.
        if (table < 4) {
            EXPECT_EQ(lines[at++], "");
            EXPECT_EQ(lines[at++], "");
        }
    }
    // The twelfth year of the built-in household.
    EXPECT_EQ(rows_1997["Gross income"][1], "46346");
    // Index 0 of a kept row is the year, so index 4 is the fourth heading of that table, savings.
    EXPECT_EQ(rows_1997["Gross income"][4], "25303");
    EXPECT_EQ(rows_1997["Home value"][3], "12724");
    EXPECT_EQ(rows_1997["Total net worth"][1], "130434");
    EXPECT_EQ(rows_1997["Total net worth"][2], "4356");

    // The 1987 figures are those of the first and third tables divided by one year of price
    // increase: net worth 45464 / 1.055 = 43094 and savings 2737 / 1.055 = 2594. The change is
    // then taken on the deflated savings, 2594 against 3000, hence -14 and not the -9 of the fifth
    // table.
    const std::vector<std::string> constant_dollars = {
        "",
        "",
        "CONSTANT  1986  DOLLARS",
        "",
        heading_line({"Gross income", "Total net worth", "Savings", "%change savings"}),
        "",
        // The base year is in base-year dollars; 1987 divided by 1.055.
        row_line("1986", {"24414", "42130", "3000", "0"}),
        row_line("1987", {"24530", "43094", "2594", "-14"}),
    };
    for (const std::string& expected : constant_dollars) {
        EXPECT_EQ(lines[at++], expected);
    }
    EXPECT_EQ(year_of(lines.back()), "1997");
    // Checked on the raw text because split gives the same lines with or without a final line end.
    EXPECT_TRUE(result.printer.ends_with("\r\n"));
}

TEST(LedgerlyRun, ZeroYearsGiveHeadingsOnly) {
    // The first ENTER opens item 29 for editing and the second confirms an empty entry, which is
    // stored as 0. The run is accepted with no years to project.
    const auto result =
        run(std::string(owner_married) + to_item_29 + "{ENTER}{ENTER}RNONE{ENTER}Y{ENTER}N");
    expect_menu_started(result);
    const std::vector<std::string> lines = split(result.printer, "\r\n");
    std::vector<std::string> expected = listing_lines("NONE");
    // The 2 skips the title and the blank line, and 15 is the row of item 29 in the listing.
    expected[2 + 15] =
        "# yrs to project                   0   Annual increase CPI            0.055";
    for (std::size_t table = 0; table < 5; ++table) {
        expected.push_back(heading_line(table_headings[table]));
        if (table < 4) {
            expected.insert(expected.end(), {"", ""});
        }
    }
    expected.insert(
        expected.end(),
        {"", "", "CONSTANT  1986  DOLLARS", "",
         heading_line({"Gross income", "Total net worth", "Savings", "%change savings"}), ""});
    // The whole vector is compared, so a stray year row anywhere fails the test. Even without rows
    // the constant-dollar title still names the base year.
    EXPECT_EQ(lines, expected);
}

TEST(LedgerlyRun, ZeroIncomeAndSavingsShowZeroPercentages) {
    // Item 25 (gross income) and item 27 (savings) set to 0.
    std::string keys(owner_married);
    // Twelve steps down reach item 1 + 24 = 25. One more step, after the edit, reaches item 27,
    // where an empty entry stores the second 0.
    for (int i = 0; i < 12; ++i) {
        keys += "{DOWN}";
    }
    const auto result = run(keys + "{ENTER}0{ENTER}{DOWN}{ENTER}{ENTER}RZERO{ENTER}Y{ENTER}N");
    expect_menu_started(result);
    const std::vector<std::string> lines = split(result.printer, "\r\n");
    ASSERT_EQ(lines.size(), 22u + 5 * 13 + 4 * 2 + 6 + 12);
    // Each of the four tables before it takes 15 lines: a heading, 12 years and two blanks. The
    // fifth heading is thus at index 22 + 60 = 82.
    const std::size_t fifth_table = 22 + 4 * 15;
    ASSERT_EQ(lines[fifth_table], heading_line(table_headings[4]));
    for (std::size_t row = 1; row <= 12; ++row) {
        const std::vector<std::string> found = fields(lines[fifth_table + row]);
        // The year is copied from the line itself, so this checks just the four percentages. Their
        // divisors, gross income and base-year savings, are both zero here and must yield 0
        // instead of a division result.
        EXPECT_EQ(found, (std::vector<std::string>{found[0], "0", "0", "0", "0"})) << row;
        // Counts back from the end: row 1 is the twelfth line from the last and row 12 is the
        // last, so with 113 lines the indices run from 101 to 112.
        const std::vector<std::string> constant = fields(lines[lines.size() - 13 + row]);
        ASSERT_EQ(constant.size(), 5u) << row;
        EXPECT_EQ(constant[4], "0") << row;
    }
}

TEST(LedgerlyRun, FiftyYearsRunAndFiftyOneAreRefused) {
    // The refusal comes straight after R, before the run title is asked for, so the next ENTER
    // answers the message and returns to the table. ESC then quits from there.
    const auto refused = run(std::string(owner_married) + to_item_29 +
                             "{ENTER}51{ENTER}R{SNAP refused}{ENTER}{SNAP table}{ESC}");
    expect_menu_started(refused);
    EXPECT_EQ(refused.printer, "");
    const auto message = snapshot(refused, "refused");
    EXPECT_EQ(message[0], "Max of 50 years in forecast.");
    EXPECT_EQ(message[1], "To continue, press <RETURN>. ?");
    const auto table = snapshot(refused, "table");
    EXPECT_EQ(table[0], "                    ASSUMPTIONS AND BASE YEAR VALUES");
    // The refused value stays in the table for the user to correct. Screen rows start with a blank
    // that printed rows lack, and item row 15 is at index 16, one lower than in the listing,
    // because a blank row follows the screen title.
    EXPECT_TRUE(table[16].starts_with(" # yrs to project                  51")) << table[16];

    const auto fifty =
        run(std::string(owner_married) + to_item_29 + "{ENTER}50{ENTER}RFIFTY{ENTER}Y{ENTER}N");
    expect_menu_started(fifty);
    const std::vector<std::string> lines = split(fifty.printer, "\r\n");
    ASSERT_EQ(lines.size(), 22u + 5 * 51 + 4 * 2 + 6 + 50);
    // Each table ends in 2035; the last line is the constant-dollar one.
    for (std::size_t table = 0; table < 5; ++table) {
        // With 50 years a table takes 51 lines and the gap two more, so headings are 53 apart.
        // Offset 50 from a heading is the fiftieth year, 1986 + 49 = 2035.
        EXPECT_EQ(year_of(lines[22 + table * 53 + 50]), "2035") << table + 1;
    }
    EXPECT_EQ(year_of(lines.back()), "2035");
}

TEST(LedgerlyRun, ScreenReportPausesBeforeEachTableAndAfterTheLast) {
    std::string keys = std::string(owner_married) + "RON SCREEN{ENTER}N";
    // Seven pauses: one before each of the five tables, one before the constant-dollar table and
    // one after it. A snapshot taken at a pause therefore shows what was written before it: the
    // listing at pause 1, table t at pause t + 1 and the constant dollars at pause 7.
    for (int pause = 1; pause <= 7; ++pause) {
        keys += "{SNAP pause" + std::to_string(pause) + "}{ENTER}";
    }
    const auto result = run(keys + "{SNAP again}N");
    expect_menu_started(result);
    EXPECT_EQ(result.printer, "");
    const std::string prompt = std::string(49, ' ') + "To continue, press <RETURN>.";
    std::vector<std::vector<std::string>> screens;
    for (int pause = 1; pause <= 7; ++pause) {
        screens.push_back(snapshot(result, "pause" + std::to_string(pause)));
        EXPECT_EQ(screens.back()[24], prompt) << "pause " << pause;
    }
    // The listing, then each table alone on a cleared screen.
    const std::vector<std::string> listing = listing_lines("ON SCREEN");
    for (std::size_t row = 0; row < listing.size(); ++row) {
        // The screen drops trailing blanks; the listing has none.
        EXPECT_EQ(screens[0][row], listing[row]) << "row " << row + 1;
    }
    for (std::size_t table = 0; table < 5; ++table) {
        const auto& screen = screens[table + 1];
        EXPECT_EQ(screen[0], heading_line(table_headings[table])) << table + 1;
        std::string first = row_line("1986", first_rows[table][0]);
        // Snapshots have their trailing blanks cut, so the blank that row_line leaves after the
        // last number has to go before the two can be equal.
        first.pop_back();
        EXPECT_EQ(screen[1], first) << table + 1;
        EXPECT_EQ(year_of(screen[12]), "1997") << table + 1;
    }
    EXPECT_EQ(screens[6][2], "CONSTANT  1986  DOLLARS");
    // The six lines above the years put 1986 at index 6 and 1997 at 6 + 11 = 17.
    EXPECT_EQ(year_of(screens[6][17]), "1997");
    EXPECT_EQ(snapshot(result, "again")[0], "ANOTHER RUN (Y/N)?");
}

TEST(LedgerlyRun, PrinterNotReadyIsReportedAndTheTableKept) {
    // A renter changes item 1 to 999 and prints to a printer that is not ready. The x dismisses
    // the message, and the second run goes to the screen: its first ENTER passes the listing and
    // the second one the first table, so the last snapshot shows the home value table.
    const auto result =
        run("x13{ENTER}999{ENTER}RLOST{ENTER}Y{ENTER}{SNAP problem}x{SNAP table}RAGAIN{ENTER}N"
            "{ENTER}{ENTER}{SNAP rented}",
            false);
    // The script stops at a pause of the second report, so the program is still waiting and does
    // not end with 0.
    EXPECT_EQ(result.status, 3);
    const auto problem = snapshot(result, "problem");
    EXPECT_EQ(problem[11], "The report could not be printed:");
    EXPECT_TRUE(problem[12].starts_with("Printer not ready")) << problem[12];
    EXPECT_EQ(problem[14], "Press any key to return to the table.");
    // Both rows matter: the edited 999 shows that the user's entry survived the failure, and the
    // rent label that the table is still the renter's.
    const auto table = snapshot(result, "table");
    EXPECT_TRUE(table[2].starts_with(" Life ins premiums             999.00")) << table[2];
    EXPECT_TRUE(table[9].starts_with(" Annual rent payment         3,700.00")) << table[9];
    // Tenure kept: the second run still projects a household without a home.
    const auto rented = snapshot(result, "rented");
    EXPECT_EQ(rented[0], heading_line(table_headings[1]));
    EXPECT_EQ(fields(rented[1]), (std::vector<std::string>{"1986", "0", "15000", "0", "0"}));
}

TEST(LedgerlyRun, RenterLabelAndZerosStayInALaterOwnerCycle) {
    // The first cycle is a single renter who prints a report. Y and then N lead back to the title
    // screen, where x starts a second cycle with 22: owner, head of household. The assumption
    // table is carried from one cycle to the next, and this test pins that down.
    const auto result =
        run("x{SNAP tenure}1{SNAP status}1{SNAP renter}RT{ENTER}Y{ENTER}YN"
            "x{SNAP owner_tenure}22{SNAP owner}{ESC}");
    expect_menu_started(result);
    const auto tenure = snapshot(result, "tenure");
    EXPECT_EQ(tenure[7], "Housing Tenure:");
    EXPECT_EQ(tenure[9], "Choose   1. renter");
    EXPECT_EQ(tenure[10], "         2. owner");
    EXPECT_EQ(tenure[11], "");
    const auto status = snapshot(result, "status");
    // The tenure answer is echoed and the filing-status question appears below it on the same
    // screen, which is not cleared in between.
    EXPECT_EQ(status[11], " 1");
    EXPECT_EQ(status[15], "Tax filing status:");
    EXPECT_EQ(status[17], "Choose   1. single");
    EXPECT_EQ(status[18], "         2. head of household");
    EXPECT_EQ(status[19], "         3. married couple household");
    // The same rows are expected in both cycles. Choosing renter sets the property tax, mortgage
    // balance, interest rate and home value to 0 and renames the mortgage payment; choosing owner
    // later brings back neither the amounts nor the label. The insurance of 682 is untouched.
    for (const std::string name : {"renter", "owner"}) {
        const auto screen = snapshot(result, name);
        EXPECT_EQ(screen[9],
                  " Annual rent payment         3,700.00  Mort & car insurance          682.00")
            << name;
        EXPECT_EQ(screen[10],
                  " Real estate tax                 0.00  Mortgage balance                0.00")
            << name;
        EXPECT_EQ(screen[11],
                  " Mort. interest rate            0.000  Home market value               0.00")
            << name;
    }
    EXPECT_EQ(snapshot(result, "owner_tenure")[7], "Housing Tenure:");
}

// Ink and paper of a text cell of the rendered screen (cells of 8 x 16).
struct CellColours {
    std::uint32_t ink = 0;
    std::uint32_t paper = 0;
    bool operator==(const CellColours&) const = default;
};

// GoogleTest finds this function by its name and argument type, so it has to stay in the namespace
// of CellColours. Failures then show the colours in hexadecimal instead of raw bytes.
void PrintTo(const CellColours& colours, std::ostream* out) {
    *out << std::hex << "ink " << colours.ink << " paper " << colours.paper;
}

// Finds the colours by counting pixels. Row and column start at 1: row 10, column 24 covers y 144
// to 159 and x 184 to 191, 128 pixels. The commonest colour is taken as the paper, which holds as
// long as the character fills less than half of its cell.
CellColours cell_colours(const console::Frame& frame, int row, int column) {
    std::map<std::uint32_t, int> counts;
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            ++counts[frame.pixels[static_cast<std::size_t>(y * frame.width + x)]];
        }
    }
    CellColours colours;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        // The map runs from the lowest colour value up and the comparison is strict, so on a tie
        // the lower value becomes the paper.
        if (count > most) {
            most = count;
            colours.paper = colour;
        }
    }
    // A blank cell has one colour, and this makes its ink equal to its paper. That is why the
    // tests expect blue on blue for an empty corner.
    colours.ink = colours.paper;
    for (const auto& [colour, count] : counts) {
        if (colour != colours.paper) {
            colours.ink = colour;
        }
    }
    return colours;
}

// Colours are written as 0xRRGGBB, the form in which the frame's pixels are compared.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t blue = 0x0000AA;
constexpr std::uint32_t cyan = 0x00AAAA;
constexpr std::uint32_t magenta = 0xAA00AA;
constexpr std::uint32_t grey = 0xAAAAAA;
constexpr std::uint32_t light_cyan = 0x55FFFF;
constexpr std::uint32_t light_magenta = 0xFF55FF;
constexpr std::uint32_t yellow = 0xFFFF55;
constexpr std::uint32_t bright_white = 0xFFFFFF;

// The first cell of the row that holds a character.
int first_character(const std::string& row) {
    // The search counts from 0 and cell columns from 1, hence the + 1. The row must hold a
    // character: for a blank one the result would be 0, which is no column, so the caller skips
    // empty rows.
    return static_cast<int>(row.find_first_not_of(' ')) + 1;
}

TEST(LedgerlyRun, TitleScreenColours) {
    // With no keys at all the program stays on the title screen, so the final text and picture
    // show it.
    const auto result = run("");
    EXPECT_EQ(result.status, 3);
    const std::vector<std::string> rows = split(result.text_dump, "\n");
    EXPECT_EQ(rows[7], std::string(27, ' ') + "PELLANORVIXAM presents...");
    EXPECT_EQ(rows[9], std::string(23, ' ') + "LEDGERSCOPE");
    EXPECT_EQ(rows[18], std::string(28, ' ') + "Press any key to begin.");
    EXPECT_EQ(cell_colours(result.screen, 8, 28), (CellColours{light_cyan, blue}));
    EXPECT_EQ(cell_colours(result.screen, 10, 24), (CellColours{light_magenta, blue}));
    EXPECT_EQ(cell_colours(result.screen, 19, 29), (CellColours{light_cyan, blue}));
    EXPECT_EQ(cell_colours(result.screen, 1, 1), (CellColours{blue, blue}));
    // Credit lines on rows 12 to 17 in grey, cyan and yellow.
    std::vector<std::uint32_t> inks;
    for (int row = 12; row <= 17; ++row) {
        if (rows[static_cast<std::size_t>(row - 1)].empty()) {
            continue;
        }
        const CellColours colours = cell_colours(
            result.screen, row, first_character(rows[static_cast<std::size_t>(row - 1)]));
        EXPECT_EQ(colours.paper, blue) << row;
        // A colour is noted when it differs from the one before, so several lines in the same ink
        // count once. The list gives the order of the colour groups, whatever number of rows each
        // takes.
        if (inks.empty() || inks.back() != colours.ink) {
            inks.push_back(colours.ink);
        }
    }
    EXPECT_EQ(inks, (std::vector<std::uint32_t>{grey, cyan, yellow}));
}

TEST(LedgerlyRun, MovesHighlightAndSoundTheKeyTone) {
    // Up from item 1 to 33, left there (no move), an unknown key, down to
    // item 1, right to item 2.
    const auto stopped = run(std::string(owner_married) + "{UP}{LEFT}x{DOWN}6");
    EXPECT_EQ(stopped.status, 3);
    // Two tones a key, and a third for the move item 33 cannot make.
    EXPECT_EQ(stopped.events("tone"), std::vector<std::string>(11, "tone 50 1"));
    // Item 2 is highlighted at the end. Items 1 and 33, visited on the way, must be back in their
    // normal colours, which shows that a move also clears the old highlight.
    EXPECT_EQ(cell_colours(stopped.screen, 3, 40), (CellColours{black, grey}));
    EXPECT_EQ(cell_colours(stopped.screen, 3, 2), (CellColours{cyan, black}));
    EXPECT_EQ(cell_colours(stopped.screen, 19, 2), (CellColours{cyan, black}));
    EXPECT_EQ(cell_colours(stopped.screen, 1, 21), (CellColours{0x55FF55, black}));
    // The key legend.
    EXPECT_EQ(cell_colours(stopped.screen, 22, 1), (CellColours{bright_white, blue}));
    // Column 12 is the M of "Move": key names are white on blue, the words for what they do
    // magenta on black.
    EXPECT_EQ(cell_colours(stopped.screen, 22, 12), (CellColours{magenta, black}));
    EXPECT_EQ(cell_colours(stopped.screen, 22, 21), (CellColours{bright_white, blue}));
    EXPECT_EQ(cell_colours(stopped.screen, 22, 40), (CellColours{bright_white, blue}));
    EXPECT_EQ(cell_colours(stopped.screen, 22, 57), (CellColours{bright_white, blue}));
    const std::vector<std::string> rows = split(stopped.text_dump, "\n");
    EXPECT_EQ(rows[21], "Arrow Keys Move    <RETURN> Selects    R Runs model     <ESC> Quits");
}

TEST(LedgerlyRun, EditingStoresTheFilteredValue) {
    // The comma in 24,414 is dropped on entry and comes back through the table's own number
    // format. The second entry, a 1 with 39 zeros, is above the largest single-precision value of
    // about 3.4 x 10^38.
    const auto result = run(std::string(owner_married) +
                            "{ENTER}{SNAP prompt}24,414{ENTER}{SNAP edited}{DOWN}{ENTER}1" +
                            std::string(39, '0') + "{ENTER}{SNAP refused}{ESC}");
    expect_menu_started(result);
    const auto prompt = snapshot(result, "prompt");
    EXPECT_EQ(prompt[21], "ENTER NEW VALUE, HIT RETURN:    Life ins premiums =");
    const auto edited = snapshot(result, "edited");
    EXPECT_TRUE(edited[2].starts_with(" Life ins premiums          24,414.00")) << edited[2];
    // The prompt takes over the row of the key legend, so the legend has to be written again after
    // an edit, and below also after a refused one.
    EXPECT_EQ(edited[21], "Arrow Keys Move    <RETURN> Selects    R Runs model     <ESC> Quits");
    // Too large for single precision: item 3 keeps its value.
    const auto refused = snapshot(result, "refused");
    EXPECT_TRUE(refused[3].starts_with(" Social sec premium          1,595.00")) << refused[3];
    EXPECT_EQ(refused[21], "Arrow Keys Move    <RETURN> Selects    R Runs model     <ESC> Quits");

    const auto colours = run(std::string(owner_married) + "{ENTER}7{ENTER}");
    EXPECT_EQ(cell_colours(colours.screen, 3, 2), (CellColours{black, grey}));
    // The keys end while the prompt is open, so the final picture catches it: the request is black
    // on grey, and the item name, from column 33, grey on black.
    const auto asking = run(std::string(owner_married) + "{ENTER}");
    EXPECT_EQ(cell_colours(asking.screen, 22, 1), (CellColours{black, grey}));
    EXPECT_EQ(cell_colours(asking.screen, 22, 33), (CellColours{grey, black}));
}

}  // namespace
}  // namespace ledgerly
