/*
 * Runs small console programs without a window through `testing::run_headless` and checks what
 * each run leaves behind. A test fills a `RunOptions` with keys, clock, random values or output
 * paths, passes a function that takes the `Console`, and gets back a result with the exit status,
 * the event trace, the text dump, the screen and the run's directory. Time is virtual: it moves by
 * pauses, key waits, tones and looks for a key, so the times in the trace can be compared as exact
 * text. Programs that would loop forever rely on the key script or the one-hour limit to end them.
 */
#include <host/key_recorder.h>
#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace console {
namespace {

// The first field returns as the prefix of what a run reports on standard error, which is why the
// messages expected below start with "runtest: ".
constexpr ProgramInfo info{"runtest", "RUN", "headless runs"};

using console::testing::read_file;

// Expects text that ends in a newline and returns its last line with that newline. The search
// starts at the second-last character to step over the final newline; when it finds no other, npos
// + 1 is 0 and the whole text comes back.
std::string last_line(const std::string& text) {
    return text.substr(text.rfind('\n', text.size() - 2) + 1);
}

// Draws, sounds and takes keys, so that every output has something in it.
void busy_program(Console& c) {
    c.screen(ScreenMode::cga320);
    c.randomize_from_clock();
    for (int i = 0; i < 20; ++i) {
        // The start heights run from 0 to 190 and the colours cycle through 1, 2 and 3. The random
        // end heights make the picture depend on the generator, so a seed that differed between
        // runs would show in the pixels.
        c.line(0, static_cast<float>(i * 10), 319, c.rnd() * 199, 1 + i % 3);
    }
    c.play("MB L8 O3 CDE");
    c.tone(440, 3);
    c.locate(24, 1);
    c.print(c.input_line("Name"));
    c.wait_key();
    c.start_program("NAVIHOME");
}

TEST(HeadlessRun, TwoIdenticalRunsGiveIdenticalOutputs) {
    testing::RunOptions options;
    // The snapshot falls between the taking of ENTER and the timed x, while the program already
    // waits for its last key.
    options.keys = "ALICE{ENTER}{SNAP shots/middle}{WAIT 700}x";
    options.wav = true;
    const auto first = testing::run_headless(info, busy_program, options);
    const auto second = testing::run_headless(info, busy_program, options);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.text_dump, second.text_dump);
    EXPECT_EQ(first.screen.pixels, second.screen.pixels);
    const std::string wav = read_file(first.dir / "sound.wav");
    // A WAV header in its plain form takes 44 bytes, so a larger file holds samples too. Without
    // this check two files without sound would pass as equal.
    EXPECT_GT(wav.size(), 44u);
    EXPECT_EQ(wav, read_file(second.dir / "sound.wav"));
    EXPECT_EQ(read_file(first.dir / "shots/middle.txt"),
              read_file(second.dir / "shots/middle.txt"));
    EXPECT_TRUE(std::filesystem::exists(first.dir / "shots/middle.png"));
}

TEST(HeadlessRun, TracesEventsWithTheVirtualTime) {
    testing::RunOptions options;
    options.keys = "ALICE{ENTER}{WAIT 700}x";
    const auto result = testing::run_headless(info, busy_program, options);
    // `events` gives the lines of one kind without their times; the times are checked on the whole
    // trace further down.
    EXPECT_EQ(result.events("mode"), (std::vector<std::string>{"mode cga320"}));
    EXPECT_EQ(result.events("play"), (std::vector<std::string>{"play MB L8 O3 CDE"}));
    EXPECT_EQ(result.events("tone"), (std::vector<std::string>{"tone 440 3"}));
    EXPECT_EQ(result.events("start"), (std::vector<std::string>{"start NAVIHOME"}));
    EXPECT_EQ(result.events("exit"), (std::vector<std::string>{"exit 0"}));
    // The timed key arrives 0.7 s after ENTER was taken at time 0.
    EXPECT_NE(result.trace.find("0.700 key 120 45\n"), std::string::npos) << result.trace;
    // Nothing after the key takes virtual time, so the run ends at the moment x is taken.
    EXPECT_EQ(last_line(result.trace), "0.700 exit 0\n");
}

// The statuses told apart here are 0 for a normal end, 2 for a fatal error, 3 for a script that
// has run out or reached {QUIT}, and 4 for the time limit.
TEST(HeadlessRun, EndsWithTheStatusOfHowTheRunEnded) {
    // A run without a key script that waits for a key has nothing to type:
    // it says so on standard error.
    constexpr std::string_view no_script =
        "runtest: a headless run types its keys from a key script, and none was given (--keys "
        "FILE)\n";
    struct StatusCase {
        const char* keys;
        ProgramRun run;
        int status;
        bool says_no_script;
    };
    // With "a" the second wait finds the script used up: status 3 like the run without a script,
    // but no message, since a script was given. {QUIT} ends the run before b is typed. The endless
    // pauses reach the limit, and the unknown token counts as a fatal error.
    const StatusCase cases[] = {
        {"", [](Console& c) { c.end(); }, 0, false},
        {"", [](Console& c) { c.wait_key(); }, 3, true},
        {"a", [](Console& c) { c.wait_key(), c.wait_key(); }, 3, false},
        {"a{QUIT}b",
         [](Console& c) {
             for (;;)
                 c.wait_key();
         },
         3, false},
        {"", [](Console& c) { c.fatal("Printer not ready"); }, 2, false},
        {"",
         [](Console& c) {
             for (;;)
                 c.pause(1);
         },
         4, false},
        {"{BOGUS}", [](Console& c) { c.wait_key(); }, 2, false},
    };
    for (const StatusCase& c : cases) {
        testing::RunOptions options;
        options.keys = c.keys;
        ::testing::internal::CaptureStderr();
        const auto result = testing::run_headless(info, c.run, options);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.status, c.status) << c.keys;
        // The trace closes with the same status that the run returns, even when the script itself
        // was refused.
        EXPECT_EQ(result.events("exit"),
                  (std::vector<std::string>{"exit " + std::to_string(c.status)}));
        EXPECT_EQ(errors.find(no_script) != std::string::npos, c.says_no_script)
            << c.keys << ": " << errors;
    }
}

// The limit is 3600 s of virtual time. It has to cut a wait short instead of letting it finish, or
// the last line would show a later time.
TEST(HeadlessRun, TheHourEndsTheRunAtExactlyItsEndWhateverTheProgramWaitsFor) {
    struct LimitCase {
        const char* keys;
        ProgramRun run;
    };
    // The waits of 7200 s each span the limit in one step. Pauses of 0.7 s do not divide the hour
    // evenly, since 5142 of them make 3599.4 s, so the limit falls inside the next one. The last
    // program never waits and gets there through the time its looks for a key take.
    const LimitCase cases[] = {
        {"{WAIT 7200000}x", [](Console& c) { c.wait_key(); }},
        {"", [](Console& c) { c.pause(7200); }},
        {"",
         [](Console& c) {
             for (;;)
                 c.pause(0.7f);
         }},
        {"",
         [](Console& c) {
             for (;;)
                 c.inkey();
         }},
    };
    for (const LimitCase& c : cases) {
        testing::RunOptions options;
        options.keys = c.keys;
        const auto result = testing::run_headless(info, c.run, options);
        EXPECT_EQ(result.status, 4) << c.keys;
        EXPECT_EQ(last_line(result.trace), "3600.000 exit 4\n") << c.keys;
    }
}

// Looks for a key that never comes, so many times, and ends.
template <int misses>
void miss_keys(Console& c) {
    // The count is a template parameter, so each instance is a plain function that takes just the
    // console and fits the table of programs below.
    for (int i = 0; i < misses; ++i) {
        c.inkey();
    }
    c.end();
}

TEST(HeadlessRun, EachLookForAKeyThatFindsNoneTakesATenthOfAMillisecond) {
    // The trace rounds to milliseconds: 4 looks take 0.4 ms and show as 0.000, 6 take 0.6 ms and
    // show as 0.001, and 25000 add up to 2.5 s.
    const std::pair<ProgramRun, const char*> cases[] = {
        {miss_keys<4>, "0.000"}, {miss_keys<6>, "0.001"}, {miss_keys<25000>, "2.500"}};
    for (const auto& [run, end] : cases) {
        const auto result = testing::run_headless(info, run);
        EXPECT_EQ(last_line(result.trace), std::string(end) + " exit 0\n");
    }
}

// A program that shows something and makes a sound, for every output.
void short_program(Console& c) {
    // Gives the text dump and the screenshot something to show; the tone does the same for the
    // WAV. The program itself ends normally, so a status of 2 can come only from writing the
    // outputs.
    c.print_line("HELLO");
    c.tone(440, 2);
    c.end();
}

TEST(HeadlessRun, AnOutputThatCannotBeWrittenWholeIsAFatalReportAfterTheOthers) {
    struct OutputCase {
        const char* screenshot;
        const char* textdump;
        const char* wav;
        const char* trace;
        const char* message;
    };
    // On Linux /dev/full can be opened but refuses the data with "no space left", which tests the
    // write itself; the paths under no/such fail because their directory does not exist. One
    // output fails per case, and an empty trace path means that the trace is not the one under
    // test.
    const OutputCase cases[] = {
        {"/dev/full", "out.txt", "out.wav", "", "cannot write the screenshot /dev/full: "},
        {"no/such/s.png", "out.txt", "out.wav", "", "cannot write the screenshot no/such/s.png"},
        {"out.png", "/dev/full", "out.wav", "", "cannot write the text dump /dev/full: "},
        {"out.png", "out.txt", "/dev/full", "", "cannot write the WAV /dev/full: "},
        {"out.png", "out.txt", "out.wav", "/dev/full", "cannot write the trace /dev/full: "},
        {"out.png", "out.txt", "out.wav", "no/such/t.txt", "cannot write the trace no/such/t.txt"},
    };
    for (const OutputCase& c : cases) {
        testing::RunOptions options;
        options.screenshot = c.screenshot;
        options.textdump = c.textdump;
        options.wav_path = c.wav;
        options.trace = c.trace;
        ::testing::internal::CaptureStderr();
        const auto result = testing::run_headless(info, short_program, options);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.status, 2) << c.message;
        // Finding the text at position 0 means that the report comes first, and the count of
        // newlines below it means that nothing else was reported.
        EXPECT_EQ(errors.rfind(std::string("runtest: ") + c.message, 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The outputs that could be written are there, whole.
        for (const char* good : {c.screenshot, c.textdump, c.wav}) {
            // Picks the paths meant to succeed, which are relative to the run's directory; the
            // failing ones start with /dev or no/.
            if (std::string_view(good).starts_with("out.")) {
                EXPECT_GT(std::filesystem::file_size(result.dir / good), 0u) << good;
            }
        }
        // The failure can be read in the trace only when the trace is not the output that failed.
        // It then holds the error and closes with status 2, so it is finished after the other
        // outputs.
        if (!*c.trace) {
            EXPECT_NE(result.trace.find(std::string(" error ") + c.message), std::string::npos)
                << result.trace;
            EXPECT_TRUE(result.trace.ends_with(" exit 2\n")) << result.trace;
        }
    }
}

TEST(HeadlessRun, ASnapshotThatCannotBeWrittenIsAFatalReportNamingIt) {
    testing::RunOptions options;
    // The first snapshot already ends the run, so the second is not reached and just one error is
    // traced.
    options.keys = "{SNAP taken}{SNAP taken.png/x}";
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            // A directory with the name of the picture file keeps the snapshot from being written.
            // It must exist before the first wait, because snapshots are taken while the program
            // looks for keys.
            std::filesystem::create_directory("taken.png");
            for (;;)
                c.wait_key();
        },
        options);
    EXPECT_EQ(result.status, 2);
    ASSERT_EQ(result.events("error").size(), 1u) << result.trace;
    EXPECT_EQ(result.events("error")[0].rfind("error cannot write the snapshot taken: ", 0), 0u)
        << result.trace;
}

TEST(HeadlessRun, ARandomTapeComesFirstThenTheSeededGenerator) {
    testing::RunOptions options;
    // Two values for three draws: a and b come from the tape, d is the first number of the
    // generator seeded with 7.
    options.random = {0.25f, 0.999f};
    options.seed = 7;
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            const float a = c.rnd();
            const float b = c.rnd();
            const float d = c.rnd();
            c.randomize_from_clock();  // with a fixed seed: the same sequence again
            // The draw inside this expression comes after the reseeding, so it repeats d. The tape
            // is used up by then and does not start again.
            c.print(number_text(a) + number_text(b) + (d == c.rnd() ? " same" : " differs"));
            c.print(d >= 0 && d < 1 ? " in range" : " out of range");
        },
        options);
    EXPECT_EQ(result.text_dump.substr(0, result.text_dump.find('\n')), " .25 .999 same in range");
}

TEST(HeadlessRun, ARandomTapeValueOutsideTheRangeIsAFatalError) {
    testing::RunOptions options;
    // The second value is 1.0, just outside the range from 0 up to but not including 1. The
    // program draws once, so the run is refused without that value being drawn.
    options.random = {0.5f, 1.0f};
    const auto result = testing::run_headless(
        info, [](Console& c) { c.rnd(); }, options);
    EXPECT_EQ(result.status, 2);
    ASSERT_EQ(result.events("error").size(), 1u);
    EXPECT_NE(result.events("error")[0].find("value 2"), std::string::npos);
}

TEST(HeadlessRun, TheClockStartsAtTheSettingAndStepsInTicks) {
    testing::RunOptions options;
    options.clock = 86399;
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            const float start = c.timer();
            c.pause(0.5);
            const float later = c.timer();
            c.pause(1.0);  // past midnight
            // The half second covers 9 ticks, or 0.494 s. Near 86400 single precision moves in
            // steps of 1/128 s, so the difference of the two readings is 63/128 = .4921875.
            c.print(number_text(start) + number_text(later - start) + number_text(c.timer()));
        },
        options);
    // The clock shows whole ticks of 1/18.2065 s (86398.974 s), in single
    // precision, and starts again at the BIOS's midnight: after 1800B0h
    // ticks, 0.12 s before the day's 86400 s, so 0.5 s past midnight is 11
    // ticks into the day.
    EXPECT_EQ(result.text_dump.substr(0, result.text_dump.find('\n')),
              " 86398.98 .4921875 .6041794");
}

TEST(HeadlessRun, TheClockIsTheBiosTickCountAt0040006C) {
    const auto result = testing::run_headless(info, [](Console& c) {
        for (int step = 0; step < 3; ++step) {
            // Puts the count together from its low three bytes, lowest first: 786521 is 0C0059h,
            // read as 59h, 00h and 0Ch. A day's count stays below 1800B0h, so three bytes hold it,
            // and a float shows it exactly.
            const std::uint32_t count = c.peek(0x40, 0x6C) | c.peek(0x40, 0x6D) << 8 |
                                        std::uint32_t{c.peek(0x40, 0x6E)} << 16;
            c.print_line(number_text(c.timer()) + number_text(static_cast<float>(count)));
            c.pause(1);
        }
    });
    // 43200 s is tick 786521 (786521.008); a second is 18 or 19 ticks, and
    // the clock their count divided by 18.2065.
    EXPECT_EQ(testing::text_row(result.text_dump, 1), " 43199.98 786521");
    EXPECT_EQ(testing::text_row(result.text_dump, 2), " 43200.97 786539");
    EXPECT_EQ(testing::text_row(result.text_dump, 3), " 43201.96 786557");
}

TEST(HeadlessRun, ARecordingsHeaderSetsUpTheSeedTheTapeTheClockAndTheAdapter) {
    struct Seen {
        float taped = 0;
        float first = 0;   // after the first RANDOMIZE
        float second = 0;  // after the second
        float clock = 0;
        // Starts as a different adapter than the header asks for, so the check fails if the
        // setting is not applied or `prepare` is not called.
        Adapter adapter = Adapter::ega;
    };
    // Runs the same program under a given header and returns what it saw. The x answers the final
    // `wait_key`, so the program gets to its end.
    const auto run = [](const std::string& header) {
        Seen seen;
        testing::RunOptions options;
        options.keys = header + "x";
        options.prepare = [&seen](Pc& pc) { seen.adapter = pc.adapter(); };
        testing::run_headless(
            info,
            [&seen](Console& c) {
                seen.clock = c.timer();
                seen.taped = c.rnd();
                c.randomize_from_clock();
                seen.first = c.rnd();
                // Moves the clock between the two RANDOMIZEs, so that equal numbers under a fixed
                // seed cannot come from an unchanged clock.
                c.pause(2);
                c.randomize_from_clock();
                seen.second = c.rnd();
                c.wait_key();
            },
            options);
        return seen;
    };
    const Seen drawn = run("{RANDOMIZE 5}{CLOCK 3600.5}{ADAPTER cga}\n{RANDOM 0.25}\n");
    EXPECT_FLOAT_EQ(drawn.taped, 0.25f);
    // The clock shows whole ticks, so it may lag behind the setting by up to one tick, about 0.055
    // s.
    EXPECT_NEAR(drawn.clock, 3600.5, 1 / 18.2);
    EXPECT_EQ(drawn.adapter, Adapter::cga);
    // Each RANDOMIZE of the run takes its own state of the seed, the same in
    // every replay, whatever the clock says.
    EXPECT_NE(drawn.first, drawn.second);
    // Here the clock differs and there is no tape, so the first draw comes from the generator. The
    // numbers after each RANDOMIZE must match all the same: neither the time nor the earlier draws
    // may affect them.
    const Seen again = run("{RANDOMIZE 5}{CLOCK 7200}");
    EXPECT_EQ(again.first, drawn.first);
    EXPECT_EQ(again.second, drawn.second);
    EXPECT_NE(run("{RANDOMIZE 6}").first, drawn.first);
    // A fixed seed starts the same sequence at every RANDOMIZE, as --seed.
    const Seen fixed = run("{SEED 42}");
    EXPECT_EQ(fixed.first, fixed.second);
}

TEST(HeadlessRun, ARecordingReplaysEachKeyAtItsMomentWhetherTheProgramPollsOrPauses) {
    // Typed: "a" at 1.0 s and "b" at 1.1 s while the program pauses until
    // 1.5 s, then "c" at 2.0 s and "d" 0.3 ms later while it polls.
    struct Typed {
        double time;
        KeyPress key;
    };
    const Typed typed[] = {
        {1.0, {'a', 30}}, {1.1, {'b', 48}}, {2.0, {'c', 46}}, {2.0003, {'d', 32}}};
    // The pause holds back a and b until 1.5 s; c and d are taken as they arrive.
    const double taken[] = {1.5, 1.5, 2.0, 2.0003};
    KeyboardBuffer keyboard;
    KeyRecorder recorder("run.keys", {}, 0);
    for (const Typed& t : typed) {
        // The key goes into the buffer before it is recorded, and the recorder hears of a taking
        // after the pop. It gets the buffer with both calls, so the order matters.
        keyboard.push(t.key);
        recorder.record(t.time, t.key, keyboard, false);
        if (t.time >= 1.5) {
            keyboard.pop();
            recorder.notice_taken(t.time, keyboard);
        }
        // Stands for the end of the pause: both waiting keys are taken at 1.5 s, before c is
        // recorded, so c counts its wait from there.
        if (t.key.character == 'b') {
            keyboard.pop();
            keyboard.pop();
            recorder.notice_taken(1.5, keyboard);
        }
    }
    testing::RunOptions options;
    options.keys = recorder.text();
    const auto result = testing::run_headless(
        info,
        [](Console& c) {
            c.pause(1.5);
            // Polls, never waits, as an animation does.
            for (int keys = 0; keys < 4;) {
                keys += c.inkey().empty() ? 0 : 1;
            }
        },
        options);
    EXPECT_EQ(result.status, 0) << options.keys;
    std::vector<double> times;
    std::istringstream trace(result.trace);
    for (std::string line; std::getline(trace, line);) {
        if (line.find(" key ") != std::string::npos) {
            // `stod` reads the time at the start of the line and stops at the space after it.
            times.push_back(std::stod(line));
        }
    }
    ASSERT_EQ(times.size(), std::size(taken)) << result.trace;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // One millisecond of tolerance covers the script's whole milliseconds, in which the 0.3 ms
        // before d is written as 0, and the time between two looks.
        EXPECT_NEAR(times[i], taken[i], 0.001) << options.keys << "\n" << result.trace;
    }
}

TEST(HeadlessRun, AToneRequestWaitsForTheSoundingToneAndAStopCutsIt) {
    const auto result = testing::run_headless(info, [](Console& c) {
        c.tone(1000, 18.2065f);  // one second
        c.tone(500, 1);          // waits for the first to end
        // The first tone of 1000 Hz is requested at 1.000 and waits for the 500 Hz tick to end at
        // 1.055. The first stop comes then, and each later one 10 ms after the one before, so the
        // tenth is at 1.055 + 9 × 0.010 = 1.145.
        for (int i = 0; i < 10; ++i) {
            c.tone(1000, 1);
            c.tone(1000, 0);  // a blip of at least 6 ms, then 4 ms of silence
        }
        // Requested at the same time as the last stop: a stop returns at once, and the request
        // after it waits out the blip and the silence.
        c.tone(37, 1);
        c.print_line("done");
    });
    const std::string& trace = result.trace;
    // Events carry the time of the request: the 500 Hz request starts its
    // tone when the first ends, and the next request waits for that one.
    EXPECT_NE(trace.find("0.000 tone 500 1\n1.000 tone 1000 1\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("1.055 tone 1000 0\n"), std::string::npos) << trace;
    // The last start-and-stop pair begins 9 blips of 10 ms later.
    EXPECT_NE(trace.find("1.145 tone 1000 0\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("1.145 tone 1000 0\n1.145 tone 37 1\n"), std::string::npos) << trace;
}

}  // namespace
}  // namespace console
