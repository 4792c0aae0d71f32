// The menu and the programs it starts as one run: one printout, one trace,
// one sound recording and one key script for them all.
#include "built_in_programs.h"

#include <testing/headless_run.h>
#include "ledgerly.h"
#include "order_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pellanorvixam {
namespace {

using console::testing::command_output;
using console::testing::RunOptions;
using console::testing::RunResult;

// LEDGERSCOPE prints its report (renter, filing status 3, the title LOST)
// and goes back to the menu; the Z44 Sampler prints its order form while
// the horse trots, and ESC hands back to the menu, which ESC ends.
constexpr std::string_view report_keys = "x13RLOST{ENTER}Y{ENTER}N";
constexpr std::string_view order_keys = "{WAIT 300}{ENTER}{WAIT 3000}{ESC}";

RunResult print_both(RunOptions options = {}) {
    options.keys = "2" + std::string(report_keys) + "4" + std::string(order_keys) + "{ESC}";
    options.wav = true;
    options.built_in = built_in_programs();
    return console::testing::run_session_headless(options);
}

double wav_seconds(const std::string& wav) {
    // 44-byte header: mono 16-bit samples at the rate of bytes 24 to 27.
    const auto word = [&wav](std::size_t at) {
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k) {
            value = value << 8 | static_cast<unsigned char>(wav.at(at + k));
        }
        return value;
    };
    return (wav.size() - 44) / 2.0 / word(24);
}

double last_event_time(const std::string& trace) {
    const std::size_t last_line = trace.rfind('\n', trace.size() - 2);
    return std::stod(trace.substr(last_line == std::string::npos ? 0 : last_line + 1));
}

TEST(SessionRun, TheMenuAndTheProgramsItStartsShareOnePrintoutTraceAndRecording) {
    RunOptions alone;
    alone.keys = report_keys;
    const RunResult report =
        console::testing::run_headless(ledgerly::built_in_program().info, ledgerly::run, alone);
    ASSERT_FALSE(report.printer.empty());

    const RunResult run = print_both();
    EXPECT_EQ(run.status, 0) << run.trace;
    EXPECT_EQ(run.printer, report.printer + std::string(trotwell::order_form()) + "\f");
    EXPECT_EQ(run.events("start"), (std::vector<std::string>{"start ledgerly", "start NAVIHOME",
                                                             "start trotwell", "start navihome"}));
    EXPECT_EQ(run.events("print"),
              std::vector<std::string>{"print " + (run.dir / "printer.txt").string()});
    EXPECT_EQ(run.events("exit"), std::vector<std::string>{"exit 0"});
    EXPECT_GE(wav_seconds(console::testing::read_file(run.dir / "sound.wav")),
              last_event_time(run.trace));
}

TEST(SessionRun, TheRecordingHoldsWhatEveryProgramPlayed) {
    // The first plays a tone of a second and starts the second at once,
    // which plays another two seconds later.
    const console::ConsoleProgram first{{"first", "FIRST", "plays, then starts the second"},
                                        [](console::Console& console) {
                                            console.tone(440, 18.2f);
                                            console.start_program("second");
                                        }};
    const console::ConsoleProgram second{{"second", "SECOND", "plays after a pause"},
                                         [](console::Console& console) {
                                             console.pause(2);
                                             console.tone(880, 18.2f);
                                         }};
    const console::BuiltInProgram programs[] = {first, second};
    RunOptions options;
    options.built_in = programs;
    options.wav = true;
    const RunResult run = console::testing::run_session_headless(options);
    ASSERT_EQ(run.status, 0) << run.trace;
    const std::string wav = console::testing::read_file(run.dir / "sound.wav");
    EXPECT_NEAR(wav_seconds(wav), 3, 0.01);
    // Loud in the first and the last second, silent in the middle one.
    const auto loudest = [&wav](double from, double to) {
        int most = 0;
        for (auto at = static_cast<std::size_t>(44 + 2 * std::floor(from * 44100));
             at + 1 < wav.size() && at < 44 + 2 * to * 44100; at += 2) {
            const auto sample = static_cast<std::int16_t>(
                static_cast<unsigned char>(wav[at]) | static_cast<unsigned char>(wav[at + 1]) << 8);
            most = std::max(most, std::abs(static_cast<int>(sample)));
        }
        return most;
    };
    EXPECT_GT(loudest(0.1, 0.9), 1000);
    EXPECT_EQ(loudest(1.1, 1.9), 0);
    EXPECT_GT(loudest(2.1, 2.9), 1000);
}

TEST(SessionRun, APdfPrinterHoldsThePagesOfEveryProgramInTheOrderPrinted) {
    RunOptions options;
    options.printer_sink = "out.pdf";
    const RunResult run = print_both(options);
    ASSERT_EQ(run.status, 0) << run.trace;
    const std::string text =
        command_output("pdftotext -layout '" + (run.dir / "out.pdf").string() + "' - 2>&1");
    const std::size_t report = text.find("ASSUMPTIONS AND BASE YEAR VALUES");
    const std::size_t form = text.find("Z44");
    ASSERT_NE(report, std::string::npos) << text;
    ASSERT_NE(form, std::string::npos) << text;
    EXPECT_LT(report, form);
}

TEST(SessionRun, TheKeyScriptGoesOnFromProgramToProgram) {
    // The menu takes 5 and the library's name (ENTER alone: the sample),
    // Glyphorama the ESC that leaves it, and the menu again the last ESC.
    RunOptions options;
    options.keys = "5{ENTER}{ESC}{ESC}";
    options.built_in = built_in_programs();
    const RunResult run = console::testing::run_session_headless(options);
    EXPECT_EQ(run.status, 0) << run.trace;
    EXPECT_EQ(run.events("start"),
              (std::vector<std::string>{"start glyphory SAMPLE", "start navihome"}));
    EXPECT_EQ(run.events("exit"), std::vector<std::string>{"exit 0"});
}

TEST(SessionRun, AProgramThatIsNeitherBuiltInNorFoundIsAFatalReport) {
    const console::ConsoleProgram starter{
        {"starter", "STARTER", "starts a program that is nowhere"},
        [](console::Console& console) { console.start_program("NOSUCHPROGRAM"); }};
    const console::BuiltInProgram programs[] = {starter};
    RunOptions options;
    options.built_in = programs;
    testing::internal::CaptureStderr();
    const RunResult run = console::testing::run_session_headless(options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "starter: cannot start NOSUCHPROGRAM: program not found\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.events("error"),
              std::vector<std::string>{"error cannot start NOSUCHPROGRAM: program not found"});
}

}  // namespace
}  // namespace pellanorvixam
