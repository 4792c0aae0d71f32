// The report printed to a PDF, read back with poppler's tools.
#include "ledgerly.h"

#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ledgerly {
namespace {

namespace fs = std::filesystem;

constexpr console::ProgramInfo info{"ledgerly", "LEDGERSCOPE", "finance forecaster"};
constexpr int page_lines = 66;
// The letter paper's left margin, in columns, and its column in points:
// 10 columns an inch, scaled for the 66-line form to fit the sheet.
const std::string margin = "     ";
constexpr const char* column_pt = "6.857";

console::testing::RunResult run(const std::string& keys, const std::string& sink = "") {
    console::testing::RunOptions options;
    options.keys = keys;
    options.printer_sink = sink;
    return console::testing::run_headless(info, ledgerly::run, options);
}

using console::testing::command_output;

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size()) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The text printout as pdftotext shows a PDF: 66 lines a page, each page
// ending in a form feed; the tool cannot see trailing blanks, nor tell
// blank lines on the scaled page, so they are left out.
std::string as_pages(const std::string& printout) {
    std::vector<std::string> lines = split(printout, "\r\n");
    lines.pop_back();  // after the last line end
    std::string text;
    for (std::size_t top = 0; top < lines.size(); top += page_lines) {
        std::vector<std::string> page(lines.begin() + top,
                                      lines.begin() + std::min(top + page_lines, lines.size()));
        for (std::string& line : page) {
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) {
                text += margin + line + "\n";
            }
        }
        text += "\f";
    }
    return text;
}

const std::string printed_report = "x23RFIRST RUN{ENTER}Y{ENTER}N";

TEST(LedgerlyPrint, PdfReportReadsAsTheTextPrintoutPageByPage) {
    const auto text = run(printed_report);
    const auto pdf = run(printed_report, "Report.PDF");
    EXPECT_EQ(pdf.status, 0);
    EXPECT_EQ(pdf.events("print"), std::vector<std::string>{"print Report.PDF"});
    const std::string file = (pdf.dir / "Report.PDF").string();
    ASSERT_TRUE(fs::exists(file));
    std::string shown =
        command_output("pdftotext -layout -fixed " + std::string(column_pt) + " '" + file + "' -");
    // Blank lines, which pdftotext adds between some, are left out.
    for (std::size_t at; (at = shown.find("\n\n")) != std::string::npos;) {
        shown.erase(at, 1);
    }
    EXPECT_EQ(shown, as_pages(text.printer));
    const std::size_t lines = split(text.printer, "\r\n").size() - 1;
    EXPECT_GT(lines, static_cast<std::size_t>(page_lines));
    const std::string pages = std::to_string((lines + page_lines - 1) / page_lines);
    EXPECT_NE(command_output("pdfinfo '" + file + "'").find("Pages:           " + pages + "\n"),
              std::string::npos);
}

// A folder that cannot be written in: read-only, or for the superuser one
// of the kernel's that even it cannot write.
std::string unwritable_folder(const fs::path& dir) {
    if (geteuid() == 0) {
        return "/sys";
    }
    fs::create_directory(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    return (dir / "read-only").string();
}

TEST(LedgerlyPrint, PrinterFailuresAreReportedAndTheTableKept) {
    // Removed however the test ends, made writable first.
    const console::testing::TemporaryFolder folder("pv-ledgerly-print");
    const fs::path& dir = folder.path();
    const std::string missing = (dir / "missing/report.pdf").string();
    const std::string unwritable = unwritable_folder(dir) + "/report.pdf";
    struct Case {
        std::string sink;
        std::string message;  // its start
    };
    const Case cases[] = {
        {missing, "Printer not ready: cannot write " + missing + ": there is no folder " +
                      (dir / "missing").string()},
        {unwritable, "Printer not ready: cannot write " + unwritable + ": "},
        // A command that ends at once is no printer.
        {"|exit 1", "Printer not ready: exit 1 ended at once with status 1"},
    };
    for (const Case& c : cases) {
        const auto result =
            run("x13{ENTER}999{ENTER}RLOST{ENTER}Y{ENTER}{SNAP problem}x{SNAP table}", c.sink);
        EXPECT_EQ(result.status, 3);
        std::ifstream problem_file(result.dir / "problem.txt");
        std::vector<std::string> problem;
        for (std::string row; std::getline(problem_file, row);) {
            problem.push_back(row);
        }
        ASSERT_GE(problem.size(), 15u);
        EXPECT_EQ(problem[11], "The report could not be printed:");
        // The message goes on in the next row when it is long.
        const std::string message = problem[12] + problem[13];
        EXPECT_TRUE(message.starts_with(c.message)) << message;
        std::ifstream table_file(result.dir / "table.txt");
        std::string row;
        std::getline(table_file, row);
        std::getline(table_file, row);
        std::getline(table_file, row);
        EXPECT_TRUE(row.starts_with(" Life ins premiums             999.00")) << row;
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(unwritable));
    std::error_code absent;  // the superuser's folder is not there
    fs::permissions(dir / "read-only", fs::perms::owner_all, fs::perm_options::add, absent);
}

}  // namespace
}  // namespace ledgerly
