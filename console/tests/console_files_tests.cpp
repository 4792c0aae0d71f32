/*
 * Checks how programs find, read and print files. Each test writes exact bytes into a data folder
 * of its own, runs a small program headless with that folder in its options, and compares the
 * final screen, the trace events or the printer's output. One test asks a session directly for a
 * file instead. Failures come in two kinds: a fatal report, seen as status 2 with an error event,
 * and a DeviceError that the program itself can catch.
 */
#include <session/session.h>
#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace console {
namespace {

namespace fs = std::filesystem;

constexpr ProgramInfo info{"filetest", "FILES", "files"};

// A data directory of the test's own, with files written as bytes.
class ConsoleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this class out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("pv-files-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run left behind if it ended before TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Art");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    testing::RunOptions options() const {
        testing::RunOptions o;
        o.data_dirs = {dir_.string()};
        return o;
    }
    fs::path dir_;
};

TEST_F(ConsoleFiles, FindsNamesWithoutRegardToCaseInEachPart) {
    write("Art/Animals.Nam", "x");
    Settings settings = default_settings();
    settings.data_dirs = {dir_.string()};
    const Session session(info, settings);
    // Both the folder "Art" and the file "Animals.Nam" differ in case from the name asked for, so
    // the match has to work on each part of the path.
    const auto found = session.find_file("ART/ANIMALS.NAM");
    ASSERT_TRUE(found.has_value());
    // The answer carries the spelling on the disk, not the one asked for.
    EXPECT_EQ(found->filename(), "Animals.Nam");
    EXPECT_FALSE(session.find_file("ART/ANIMALS.DAT").has_value());
    EXPECT_FALSE(session.find_file("").has_value());
}

TEST_F(ConsoleFiles, ReadsTextLinesWithoutLineEndsAndNumbers) {
    // The byte 0x1A is the DOS end-of-file mark: the third line ends before it, "ignored" is never
    // seen, and at_end is true with bytes still left in the file.
    write("puzzles.txt", " 120\r\nHE WHO DIES*WITH TOYS,PHRASE\r\nlast\x1Aignored");
    // Blanks, a comma and a line end all separate numbers. The blank before the comma in "-3 ,4"
    // must not yield an extra number between -3 and 4.
    write("numbers.txt", "1 2.5  -3 ,4\r\n5");
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            TextFile file = c.open_text("PUZZLES.TXT");
            const std::string count = file.read_line();
            const std::string entry = file.read_line();
            const std::string last = file.read_line();
            c.print_line("[" + count + "][" + entry + "][" + last + "]" +
                         (file.at_end() ? " end" : ""));
            // A second open starts from the top again, so the number read is the 120 of the first
            // line.
            TextFile numbers = c.open_text("puzzles.txt");
            c.print_line(format_number(numbers.read_number()));
            TextFile list = c.open_text("numbers.txt");
            for (int i = 0; i < 5; ++i) {
                c.print(format_number(list.read_number()));
            }
        },
        options());
    EXPECT_EQ(result.text_dump.substr(0, result.text_dump.find('\n')),
              "[ 120][HE WHO DIES*WITH TOYS,PHRASE][last] end");
    // The first row takes 5 characters with its line end and the second 17, which makes 22. Each
    // number is printed with a blank or minus before it and a blank after it, hence two blanks
    // between 1 and 2.5 but one before -3; the blank after the 5 is missing from the dump.
    EXPECT_EQ(result.text_dump.substr(result.text_dump.find('\n') + 1, 22),
              " 120\n 1  2.5 -3  4  5\n");
}

TEST_F(ConsoleFiles, AMissingTextFileIsAFatalErrorReport) {
    const auto result = testing::run_headless(
        info, [](Console& c) { c.open_text("NOWHERE.TXT"); }, options());
    EXPECT_EQ(result.status, 2);
    // The report names the file as the program asked for it.
    EXPECT_EQ(result.events("error"),
              (std::vector<std::string>{"error File not found: NOWHERE.TXT"}));
    EXPECT_EQ(result.events("exit"), (std::vector<std::string>{"exit 2"}));
}

// A data file that no program of the time could have had is refused before
// it is read, by every kind of open.
TEST_F(ConsoleFiles, ADataFileOverSixteenMebibytesIsAFatalErrorReport) {
    write("HUGE.DAT", "");
    // Sets the size to one byte over the limit without writing 16 MiB of data.
    fs::resize_file(dir_ / "HUGE.DAT", 16 * 1024 * 1024 + 1);
    // Here the message gives the full path as spelled on the disk, although the programs ask for
    // "huge.dat".
    const std::string error = "error cannot read the data file " + (dir_ / "HUGE.DAT").string() +
                              ": it is larger than 16 MiB, the most a data file may hold; give a "
                              "smaller file";
    std::uint8_t buffer[16];
    // The size is checked ahead of the content: the image has no valid header and the buffer holds
    // just 16 bytes, yet the report is about the size in all three cases.
    const std::function<void(Console&)> opens[] = {
        [](Console& c) { c.open_text("huge.dat"); },
        [](Console& c) { c.open_records("huge.dat", 16); },
        [&buffer](Console& c) { c.load_memory_image("huge.dat", buffer); },
    };
    for (const auto& open : opens) {
        const auto result = testing::run_headless(info, open, options());
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.events("error"), (std::vector<std::string>{error}));
    }
}

TEST_F(ConsoleFiles, RecordsReadInTurnWithZerosPastTheEndAndMissingFilesEmpty) {
    // The length has to be given, since a plain C string would end at the first zero. "FIRST" and
    // 11 zeros fill one record of 16, and the 6 bytes of "SECOND" bring the file to 22.
    write("lib.nam", std::string("FIRST\0\0\0\0\0\0\0\0\0\0\0SECOND", 22));
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            RecordFile names = c.open_records("LIB.NAM", 16);
            const auto first = names.read_next();
            const auto second = names.read_next();
            const auto third = names.read_next();
            RecordFile missing = c.open_records("MISSING.NAM", 16);
            c.print(std::to_string(names.length_in_bytes()) + " " +
                    std::string(first.begin(), first.begin() + 5) + " " +
                    std::string(second.begin(), second.begin() + 6) + " " +
                    std::to_string(second[6]) + std::to_string(third.size()) +
                    std::to_string(third[15]) + " " + std::to_string(missing.length_in_bytes()));
        },
        options());
    // The "0160" is three values run together: the zero after "SECOND", the size 16 of the record
    // past the end, and that record's last byte, 0.
    EXPECT_EQ(result.text_dump.substr(0, result.text_dump.find('\n')), "22 FIRST SECOND 0160 0");
    // Opening a missing record file must not create it, neither in the data folder nor in the
    // run's own directory.
    EXPECT_FALSE(fs::exists(dir_ / "MISSING.NAM"));
    EXPECT_FALSE(fs::exists(result.dir / "MISSING.NAM"));
}

TEST_F(ConsoleFiles, LoadsAMemoryImageAndRefusesOneThatDoesNotFit) {
    // The data follow a header of 7 bytes, whose last two hold their length, low byte first: 7 + 3
    // = 10 bytes in all. The literal is split because "abc" would otherwise be read as more digits
    // of the hex escape before it.
    write("good.bin", std::string("\xFD\x00\xB8\x00\x00\x03\x00"
                                  "abc",
                                  10));
    write("big.bin", std::string("\xFD\x00\xB8\x00\x00\x05\x00"
                                 "abcde",
                                 12));
    // The header promises 4 bytes and 3 follow. Four would fit the store, so the report can come
    // only from the missing byte.
    write("short.bin", std::string("\xFD\x00\xB8\x00\x00\x04\x00"
                                   "abc",
                                   10));
    // Differs from the good image in its first byte, which marks the kind of file; its length is
    // right.
    write("kind.bin", std::string("\xFE\x00\xB8\x00\x00\x01\x00"
                                  "a",
                                  8));
    const auto good = testing::run_headless(
        info,
        [](Console& c) {
            std::array<std::uint8_t, 4> store{};
            const std::size_t length = c.load_memory_image("GOOD.BIN", store);
            c.print(std::to_string(length) + std::string(store.begin(), store.begin() + 3));
        },
        options());
    EXPECT_EQ(good.text_dump.substr(0, 4), "3abc");
    struct BadCase {
        ProgramRun run;
        const char* error;
    };
    const BadCase bad[] = {
        {[](Console& c) {
             std::array<std::uint8_t, 4> store{};
             c.load_memory_image("big.bin", store);
         },
         "error Bad file: big.bin holds 5 bytes, more than the 4 of its store"},
        {[](Console& c) {
             std::array<std::uint8_t, 4> store{};
             c.load_memory_image("short.bin", store);
         },
         "error Bad file: short.bin is shorter than its header says"},
        {[](Console& c) {
             std::array<std::uint8_t, 4> store{};
             c.load_memory_image("kind.bin", store);
         },
         "error Bad file: kind.bin is no memory image"},
    };
    for (const BadCase& c : bad) {
        const auto result = testing::run_headless(info, c.run, options());
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.events("error"), (std::vector<std::string>{c.error}));
    }
}

TEST_F(ConsoleFiles, PrintsToThePrinterSinkOrReportsItNotReady) {
    const auto printed = testing::run_headless(info, [](Console& c) {
        auto printer = c.open_output("PRN");
        printer->print("Year");
        printer->tab(17);
        printer->print_line("Gross income");
        printer->close();
    });
    // Columns count from 1: "Year" and 12 blanks fill 16, and tab(17) puts the next text at the
    // 17th. The line ends in CR LF.
    EXPECT_EQ(printed.printer, "Year            Gross income\r\n");

    testing::RunOptions no_printer;
    no_printer.printer_ready = false;
    const auto refused = testing::run_headless(
        info,
        [](Console& c) {
            // A printer that is not ready is left for the program to handle, unlike a missing text
            // file, which ends the run.
            try {
                c.open_output("PRN");
            } catch (const DeviceError& error) {
                c.print(error.what());
            }
        },
        no_printer);
    EXPECT_EQ(refused.text_dump.substr(0, refused.text_dump.find('\n')), "Printer not ready");
}

TEST_F(ConsoleFiles, PipesToAPrintCommandAndReportsOneThatFails) {
    // The try spans opening, writing and closing, so the test holds whichever of them reports the
    // failure.
    const ProgramRun print_report = [](Console& c) {
        try {
            auto printer = c.open_output("PRN");
            printer->print_line("ASSUMPTIONS");
            printer->close();
            c.print("printed");
        } catch (const DeviceError& error) {
            c.print(error.what());
        }
    };
    testing::RunOptions piped = options();
    // The leading bar makes the sink a shell command. The quotes keep a path with blanks in one
    // piece.
    piped.printer_sink = "|cat > '" + (dir_ / "piped.txt").string() + "'";
    const auto good = testing::run_headless(info, print_report, piped);
    EXPECT_EQ(good.text_dump.substr(0, 7), "printed");
    std::ifstream printed(dir_ / "piped.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), "ASSUMPTIONS\r\n");

    testing::RunOptions failing = options();
    // The command false exits with status 1 without reading its input, and the message quotes both
    // its name and that status.
    failing.printer_sink = "|false";
    const auto bad = testing::run_headless(info, print_report, failing);
    EXPECT_EQ(bad.text_dump.substr(0, bad.text_dump.find('\n')),
              "Printer not ready: false ended at once with status 1");
}

}  // namespace
}  // namespace console
