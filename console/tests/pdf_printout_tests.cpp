/*
 * Writes PDFs through write_pdf and through whole headless runs, then reads them back with the
 * command line tools pdfinfo, pdftotext and pdffonts. The fixture gives each of its tests a
 * temporary folder of its own, so counting the folder's entries also shows whether a write left
 * anything behind. The first tests call the writer directly for paper sizes, margins, fonts and
 * failures. The later ones set a PDF as the printer sink and check the run's status and events
 * along with the file.
 */
#include <printing/pdf_printout.h>
#include <printing/print_font.h>
#include <testing/headless_run.h>

#include <console/console.h>
#include <machine/machine.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace console {
namespace {

namespace fs = std::filesystem;

using console::testing::command_output;

// The text of a PDF, laid out in the printer's columns.
std::string pdf_text(const std::string& path) {
    // 7.2 points is a tenth of an inch, one column at ten characters to the inch. The left margin
    // therefore shows up as leading blanks in the expected texts, and a form feed ends each page.
    return command_output("pdftotext -layout -fixed 7.2 '" + path + "' -");
}

class PdfPrintout : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, since mkdtemp replaces the X's in place with the name it made.
        char name[] = "/tmp/pv-pdf-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PdfPrintout, EachPaperHasItsSizeAndEveryPage) {
    struct Case {
        const char* name;
        const char* page_size;
    };
    const Case papers[] = {
        {"letter", "612 x 792 pts (letter)"},
        {"A4", "595.276 x 841.89 pts (A4)"},
        {"greenbar", "684 x 792 pts"},
    };
    // Three pages, split by two form feeds. The bytes 9C and 82 are code page characters that must
    // come out of the PDF as the pound sign and e acute, in UTF-8.
    const std::vector<PrintedPage> pages = make_pages("ONE\r\n\fTWO \x9c\x82\r\n\fTHREE");
    for (const Case& paper : papers) {
        const std::string path = (dir_ / (std::string(paper.name) + ".pdf")).string();
        write_pdf(path, pages, *paper_named(paper.name), default_print_font());
        const std::string info = command_output("pdfinfo '" + path + "'");
        // The blanks after the colon match the column layout of pdfinfo's output, and the line end
        // keeps a longer value from matching.
        EXPECT_NE(info.find(std::string("Page size:       ") + paper.page_size + "\n"),
                  std::string::npos)
            << info;
        EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
        const std::string text = pdf_text(path);
        EXPECT_NE(text.find("TWO \u00a3\u00e9\n"), std::string::npos) << text;
    }
    EXPECT_EQ(paper_named("Legal"), std::nullopt);
}

TEST_F(PdfPrintout, ReplacesAFileWholeAndNamesOneThatCannotBeWritten) {
    const std::string path = (dir_ / "out.pdf").string();
    std::ofstream(path) << "old";
    write_pdf(path, make_pages("NEW"), Paper::letter, default_print_font());
    EXPECT_EQ(pdf_text(path), "    NEW\n\f");
    // One entry means that the old file was replaced and no temporary file stayed beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    try {
        write_pdf((dir_ / "none/out.pdf").string(), make_pages("NEW"), Paper::letter,
                  default_print_font());
        // Reached only if write_pdf returns; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << "written into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "cannot write " + (dir_ / "none/out.pdf").string() +
                                    ": there is no folder " + (dir_ / "none").string());
    }
}

// A page full to the last line and column lies inside margins of a
// quarter inch on letter and A4, as pdftotext measures its words.
TEST_F(PdfPrintout, LetterAndA4KeepTheWholeFormInsideQuarterInchMargins) {
    std::string full;
    for (int line = 0; line < page_lines; ++line) {
        // 80 columns of 7.2 points are 576, exactly letter's 612 less two margins of 18. A4 leaves
        // only 559.276 points, so the form has to be set narrower there.
        full += std::string(page_columns, 'W') + "\r\n";
    }
    constexpr double margin_pt = 18;
    for (const Paper paper : {Paper::letter, Paper::a4}) {
        const std::string path = (dir_ / "full.pdf").string();
        write_pdf(path, make_pages(full), paper, default_print_font());
        const std::string boxes = command_output("pdftotext -bbox '" + path + "' -");
        // The number of the attribute NAME="…" from the place on.
        const auto attribute = [&boxes](const std::string& name, std::size_t from) {
            const std::size_t at = boxes.find(name + "=\"", from);
            // Skips the name, the equals sign and the opening quote; stod then stops at the
            // closing quote. A missing attribute gives -1, which fails the checks of the minimum.
            return at == std::string::npos ? -1.0 : std::stod(boxes.substr(at + name.size() + 2));
        };
        const std::size_t page = boxes.find("<page ");
        ASSERT_NE(page, std::string::npos) << boxes;
        const double width = attribute("width", page);
        const double height = attribute("height", page);
        int words = 0;
        for (std::size_t word = boxes.find("<word "); word != std::string::npos;
             word = boxes.find("<word ", word + 1), ++words) {
            // The thousandth of a point allows for rounding in the printed coordinates, as the
            // form may touch the margin exactly.
            EXPECT_GE(attribute("xMin", word), margin_pt - 1e-3);
            EXPECT_GE(attribute("yMin", word), margin_pt - 1e-3);
            EXPECT_LE(attribute("xMax", word), width - margin_pt + 1e-3);
            EXPECT_LE(attribute("yMax", word), height - margin_pt + 1e-3);
        }
        // A row of W's without blanks is one word, so the count equals the lines. It also keeps
        // the loop above from passing when no word was found.
        EXPECT_EQ(words, page_lines);
    }
}

TEST_F(PdfPrintout, AMissingFontGivesWayToAnotherMonospacedFace) {
    // The result carries both the file to use instead and a warning that names the missing one.
    const PrintFont font = find_print_font("/nonexistent/NimbusMonoPS-Regular.otf");
    EXPECT_NE(font.warning.find("/nonexistent/NimbusMonoPS-Regular.otf is missing"),
              std::string::npos)
        << font.warning;
    const std::string path = (dir_ / "other.pdf").string();
    write_pdf(path, make_pages("STILL PRINTED\r\n"), Paper::letter, font.file);
    EXPECT_NE(pdf_text(path).find("STILL PRINTED\n"), std::string::npos);
    // Shows that the substitute really is another face, not the missing one found elsewhere.
    EXPECT_EQ(command_output("pdffonts '" + path + "'").find("NimbusMono"), std::string::npos);
    EXPECT_EQ(find_print_font(default_print_font()).warning, "");
}

// A write that fails names the file and the reason, keeps the mode of the
// file it replaces, and the temporary file of a killed write goes.
TEST_F(PdfPrintout, ReplacesSafelyAndSaysWhyAWriteFailed) {
    const std::string path = (dir_ / "out.pdf").string();
    std::ofstream(path) << "old";
    // Group read without any right for others is unlikely to come from a default mode, so finding
    // it afterwards shows that it was copied from the old file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The digits after tmp stand for the writer's process number; one that no process can have
    // marks the file as left over.
    const fs::path stale = dir_ / "out.pdf.tmp4194999";  // beyond the largest pid
    std::ofstream(stale) << "left by a killed write";
    write_pdf(path, make_pages("NEW"), Paper::letter, default_print_font());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(stale));

    // A full disk, as a file size limit gives it.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 1000 bytes. The hard limit stays, since an ordinary process
    // could not raise it again.
    const rlimit small{1000, limit.rlim_max};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead, so
    // it must be set before the limit drops.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        write_pdf(path, make_pages("FULL"), Paper::letter, default_print_font());
        ADD_FAILURE() << "written past the limit";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "cannot write " + path + ": " + std::strerror(EFBIG));
    }
    // The limit holds for the whole process and for commands it starts, so it is lifted before
    // pdftotext runs, and before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, old_handler);
    // The failed write left the previous PDF readable, as the new one replaces it only once
    // complete.
    EXPECT_EQ(pdf_text(path), "    NEW\n\f");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST(PdfSink, NamesEndingInPdfInAnyCase) {
    for (const char* sink : {"out.pdf", "OUT.PDF", "dir/x.Pdf"}) {
        EXPECT_TRUE(is_pdf_sink(sink)) << sink;
    }
    // The name must end in .pdf with its dot. A sink that starts with a bar is a command, even
    // when its last argument is a PDF.
    for (const char* sink : {"pdf", ".pdfx", "out.txt", "|lp out.pdf", "none"}) {
        EXPECT_FALSE(is_pdf_sink(sink)) << sink;
    }
}

constexpr ProgramInfo info{"printtest", "PRINT", "printing"};

TEST_F(PdfPrintout, RunWritesWhatWasPrintedHoweverItEnds) {
    struct Case {
        const char* name;
        ProgramRun run;
        int status;
    };
    // Neither program returns normally: fatal ends the run with status 2, and wait_key with no
    // scripted key left ends it with 3. What was printed before must still reach the PDF.
    const Case cases[] = {
        {"fatal error",
         [](Console& c) {
             c.open_output("PRN")->print_line("BEFORE THE ERROR");
             c.fatal("File not found: X");
         },
         2},
        {"end of key script",
         [](Console& c) {
             c.open_output("PRN")->print_line("BEFORE THE ERROR");
             c.wait_key();
         },
         3},
    };
    for (const Case& c : cases) {
        testing::RunOptions options;
        const std::string path = (dir_ / (std::string(c.name) + ".pdf")).string();
        options.printer_sink = path;
        const auto result = testing::run_headless(info, c.run, options);
        EXPECT_EQ(result.status, c.status) << c.name;
        // Exactly one event shows that the PDF was written once, at the end of the run.
        EXPECT_EQ(result.events("print"), std::vector<std::string>{"print " + path}) << c.name;
        EXPECT_EQ(pdf_text(path), "    BEFORE THE ERROR\n\f") << c.name;
    }
}

TEST_F(PdfPrintout, TheBiosPrinterServicesPrintToAPdfToo) {
    testing::RunOptions options;
    const std::string path = (dir_ / "form.pdf").string();
    options.printer_sink = path;
    const auto result = testing::run_machine_headless(
        info,
        [](Machine& m) {
            m.printer_initialise(0);
            // The string_view ends before the literal's terminating zero, which a loop over the
            // array itself would send to the printer too.
            for (const char c : std::string_view("ORDER FORM\r\n\f")) {
                m.printer_print(0, static_cast<std::uint8_t>(c));
            }
            return 0;
        },
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.events("print"), std::vector<std::string>{"print " + path});
    EXPECT_EQ(pdf_text(path), "    ORDER FORM\n\f");
}

TEST(PdfSink, PdfThatCannotBeWrittenAtTheEndIsAFailure) {
    testing::RunOptions options;
    options.printer_sink = "gone/out.pdf";  // in the run's directory
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            // The folder exists while the printer is opened and is gone when the run ends, so the
            // failure comes at the final write. fs::remove deletes only an empty folder, so this
            // also relies on nothing having been written there yet.
            fs::create_directory("gone");
            c.open_output("PRN")->print_line("LOST");
            fs::remove("gone");
        },
        options);
    EXPECT_EQ(result.status, 2);
    // The 6 characters are the four of LOST and its carriage return and line feed.
    EXPECT_EQ(result.events("error"),
              std::vector<std::string>{
                  "error LPT1 (gone/out.pdf): 6 characters not printed: cannot write "
                  "gone/out.pdf: there is no folder gone"});
}

}  // namespace
}  // namespace console
