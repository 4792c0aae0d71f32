/*
 * Runs the settings reader on arguments, environment variables and files that the tests lay out
 * themselves, and compares the values, warnings and thrown messages. The fixture points both XDG
 * variables into a folder named by the process, so the settings file and the window's state file
 * are the test's own. A value comes from the default, the settings file, the window's memory, the
 * environment or the options, the later winning. Bad values in the environment or the options
 * throw, while bad lines of the file become warnings. Options are exported as they are read, so
 * clear() has to come between reads that must not affect each other.
 */
#include <pc/pc.h>
#include <printing/pdf_printout.h>
#include <session/settings.h>
#include <session/window_memory.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {
namespace {

// Clears the settings' variables so that the tests see only their own.
class SettingsTest : public ::testing::Test {
protected:
    // The old values of the XDG variables are copied before they are replaced, as the pointer from
    // getenv may not outlive a setenv. The process id in the folder's name keeps test processes
    // running side by side out of each other's files.
    void SetUp() override {
        clear();
        // A settings file of the test's own, none until it writes one.
        config_ =
            std::filesystem::temp_directory_path() / ("settings_tests_" + std::to_string(getpid()));
        std::filesystem::remove_all(config_);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            old_config_ = old;
        }
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        if (const char* old = std::getenv("XDG_STATE_HOME")) {
            old_state_ = old;
        }
        // Inside config_, so that removing that one folder takes the window's state file away
        // along with the settings file.
        setenv("XDG_STATE_HOME", (config_ / "state").c_str(), 1);
    }
    // A variable that was not set before is unset again and not left empty, since the two can mean
    // different things to whoever reads it next.
    void TearDown() override {
        clear();
        std::filesystem::remove_all(config_);
        if (old_config_) {
            setenv("XDG_CONFIG_HOME", old_config_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        if (old_state_) {
            setenv("XDG_STATE_HOME", old_state_->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
    }
    // Also called in the middle of tests: a read exports the options it was given, and without
    // this the next read would find them in the environment.
    static void clear() {
        for (const char* name : {"PV_HEADLESS",
                                 "PV_KEYS",
                                 "PV_SEED",
                                 "PV_ADAPTER",
                                 "PV_DATA",
                                 "PV_PRINTER",
                                 "PV_MUTE",
                                 "PV_CLOCK",
                                 "PV_SCALE",
                                 "PV_VOLUME",
                                 "PV_CAPTURE_DIR",
                                 "PV_SCREENSHOT_ASPECT",
                                 "PV_RECORD",
                                 "PV_SCALER",
                                 "PV_NO_ASPECT",
                                 "PV_KEY_SCREENSHOT",
                                 "PV_KEY_MUTE",
                                 "PV_KEY_PAUSE",
                                 "PV_KEY_VOLUME_DOWN",
                                 "PV_PAD_A",
                                 "PV_PAD_START",
                                 "PV_RESET_WINDOW"}) {
            unsetenv(name);
        }
    }
    // Replaces the whole file at each call. The stream is a temporary, closed at the end of its
    // statement, so the text is on disk before the next read.
    void write_file(const std::string& text) {
        std::filesystem::create_directories(config_ / "pellanorvixam");
        std::ofstream(config_ / "pellanorvixam" / "settings.conf") << text;
    }
    std::filesystem::path config_;
    // Empty when the variable was not set before the test, which TearDown tells apart from a
    // variable set to an empty string.
    std::optional<std::string> old_config_;
    std::optional<std::string> old_state_;
    // Puts a program name in front, where argv[0] is expected, so tests list only the options. The
    // list is a copy, so the caller's stays as it was. No null follows the last element: the count
    // alone marks the end.
    static Settings read(std::vector<const char*> argv) {
        argv.insert(argv.begin(), "program");
        return read_settings(static_cast<int>(argv.size()), argv.data());
    }
};

TEST_F(SettingsTest, OptionsInFrontOfTheArgumentsAreTakenAndExported) {
    setenv("PV_SEED", "5", 1);
    // Both ways of giving a value are mixed here, apart as in --keys k.txt and joined as in
    // --seed=9. The printer's value starts with a bar and is kept whole, while the data value is
    // split at its colon into two folders.
    const Settings s = read({"--headless", "--keys", "k.txt", "--seed=9", "--adapter=mono",
                             "--data", "a:b", "--printer=|lp", "art/animals", "--mute"});
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.keys, "k.txt");
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.adapter, Adapter::mono);
    EXPECT_EQ(s.data_dirs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.printer, "|lp");
    EXPECT_FALSE(s.mute);  // after the program's first argument, options are its own
    EXPECT_EQ(s.arguments, (std::vector<std::string>{"art/animals", "--mute"}));
    EXPECT_STREQ(std::getenv("PV_KEYS"), "k.txt");
    // The option's 9 has replaced the 5 set above in the environment too, not just in the result.
    EXPECT_STREQ(std::getenv("PV_SEED"), "9");
    EXPECT_STREQ(std::getenv("PV_HEADLESS"), "1");
}

TEST_F(SettingsTest, TheEnvironmentGivesTheDefaults) {
    setenv("PV_HEADLESS", "1", 1);
    setenv("PV_CLOCK", "3600", 1);
    setenv("PV_ADAPTER", "cga", 1);
    const Settings s = read({});
    EXPECT_TRUE(s.headless);
    EXPECT_DOUBLE_EQ(s.clock, 3600);
    EXPECT_EQ(s.adapter, Adapter::cga);
    EXPECT_EQ(s.printer, "PRINTER.TXT");
    EXPECT_EQ(s.printer2, "none");
    // The comma operator runs clear() before the read, so this one sees none of the three
    // variables set above.
    const Settings plain = (clear(), read({}));
    EXPECT_FALSE(plain.headless);
    EXPECT_DOUBLE_EQ(plain.clock, 43200);
    EXPECT_EQ(plain.adapter, Adapter::ega);
}

TEST_F(SettingsTest, RefusesUnknownOptionsAndBadValues) {
    // A lone --keys is refused because no argument is left to be its value. The others are an
    // unknown name, numbers out of range, and words that are not among the choices.
    const std::vector<std::vector<const char*>> bad = {
        {"--colour=3"},       {"--adapter=vga"}, {"--seed=-1"},    {"--clock=90000"}, {"--scale=0"},
        {"--headless=maybe"}, {"--keys"},        {"--volume=101"}, {"--volume=x"},
    };
    for (const auto& argv : bad) {
        EXPECT_THROW(read(argv), std::invalid_argument) << argv[0];
    }
}

TEST_F(SettingsTest, EachRangeTakesItsEdgesAndRefusesPastThem) {
    struct Edge {
        const char* option;
        const char* low;
        const char* high;
        const char* below;
        const char* above;
    };
    // Each row has the two outermost values taken and the nearest ones refused. For the seed these
    // are the ends of an unsigned 32-bit number: 4294967296 cut to 32 bits would be 0, and -1
    // would wrap to the largest, so both have to be caught before any narrowing.
    const Edge edges[] = {
        {"--volume", "0", "100", "-1", "101"},
        {"--scale", "1", "16", "0", "17"},
        {"--clock", "0", "86399.99", "-0.01", "86400"},
        {"--seed", "0", "4294967295", "-1", "4294967296"},
        {"--print-idle", "0.1", "3600", "0.09", "3600.01"},
    };
    for (const Edge& e : edges) {
        for (const char* taken : {e.low, e.high}) {
            // Kept in a named string because read() takes bare pointers, which have to stay valid
            // during the call.
            const std::string argument = std::string(e.option) + "=" + taken;
            EXPECT_NO_THROW(read({argument.c_str()})) << argument;
        }
        for (const char* refused : {e.below, e.above}) {
            const std::string argument = std::string(e.option) + "=" + refused;
            EXPECT_THROW(read({argument.c_str()}), std::invalid_argument) << argument;
        }
    }
    // The edges are the values themselves.
    EXPECT_EQ(read({"--volume=100"}).volume, 100);
    EXPECT_EQ(read({"--scale=16"}).scale, 16);
    EXPECT_DOUBLE_EQ(read({"--clock=86399.99"}).clock, 86399.99);
    EXPECT_EQ(read({"--seed=4294967295"}).seed, 4294967295u);
    EXPECT_DOUBLE_EQ(read({"--print-idle=0.1"}).print_idle_s, 0.1);
}

// The manual's table of settings names each of them, variable and option,
// and no other.
TEST(SettingsTable, TheManualListsEverySettingAndNoOther) {
    // Read from the source tree, so the test needs the sources at the path it was built with.
    std::ifstream page(std::string(PV_SOURCE_DIR) + "/docs/guide/settings.md");
    ASSERT_TRUE(page) << "docs/guide/settings.md";
    std::set<std::string> listed;
    for (std::string row; std::getline(page, row);) {
        // Keeps the table's body rows: other text does not start with a bar and a space, and the
        // heading row is known by its first word.
        if (!row.starts_with("| ") || row.starts_with("| variable") || row.starts_with("|---")) {
            continue;
        }
        // The first two columns: `PV_NAME=…` and `--name` in backquotes.
        const std::size_t third = row.find(" | ", row.find(" | ") + 3);
        // Cuts the row before its third column, so that names in backquotes in the later columns
        // are not taken for settings. A row starting "| `PV_SEED=…` | `--seed` | " keeps just its
        // first two cells.
        const std::string names = row.substr(0, third);
        // Backquotes come in pairs. The inner find reaches the closing one and the outer find goes
        // on from there to the next opening one, so the text between two names is never taken as a
        // name.
        for (std::size_t at = names.find('`'); at != std::string::npos;
             at = names.find('`', names.find('`', at + 1) + 1)) {
            const std::size_t end = names.find('`', at + 1);
            const std::string name = names.substr(at + 1, end - at - 1);
            // A name with no equals sign is kept whole, since find then gives npos and substr
            // takes everything.
            listed.insert(name.substr(0, name.find('=')));
        }
    }
    // These two are in the manual's table but are not among all_settings(), so they are added by
    // hand.
    std::set<std::string> known{"--help", "--version"};
    for (const Setting& setting : all_settings()) {
        known.insert(std::string(setting.variable));
        known.insert("--" + std::string(setting.option));
    }
    // Comparing the sets fails both for a setting the manual lacks and for one it lists that does
    // not exist.
    EXPECT_EQ(listed, known);
}

TEST_F(SettingsTest, AMessageNamesTheSettingAsWrittenAndTheRangeItTakes) {
    struct MessageCase {
        const char* variable;  // set to the value, or nothing for the option
        const char* option;
        const char* message;
    };
    // The same bad value comes by variable and by option, and the message has to start with the
    // name the user wrote: PV_SCALE for the one, --scale for the other.
    const MessageCase cases[] = {
        {"PV_SCALE=0", "", "PV_SCALE: not a number from 1 to 16: 0"},
        {nullptr, "--scale=0", "--scale: not a number from 1 to 16: 0"},
        {"PV_ADAPTER=vga", "", "PV_ADAPTER: one of ega, cga, mono, other: vga"},
        {nullptr, "--adapter=vga", "--adapter: one of ega, cga, mono, other: vga"},
        {nullptr, "--clock=86400", "--clock: not a number from 0 to 86399.99: 86400"},
        {"PV_SEED=x", "", "PV_SEED: not a number from 0 to 4294967295: x"},
        {"PV_HEADLESS=maybe", "", "PV_HEADLESS: not a yes-or-no value: maybe"},
    };
    for (const MessageCase& c : cases) {
        clear();
        if (c.variable) {
            const std::string variable = c.variable;
            // Split at the first equals sign: PV_SCALE=0 becomes the name PV_SCALE and the value
            // 0.
            const std::size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        try {
            read(c.variable ? std::vector<const char*>{} : std::vector<const char*>{c.option});
            // Reached only when the read did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(SettingsTest, HelpAndVersionAreFlags) {
    // The read returns as usual with both flags set; acting on them is left to the caller.
    const Settings s = read({"--help", "--version"});
    EXPECT_TRUE(s.help);
    EXPECT_TRUE(s.version);
}

TEST_F(SettingsTest, PaperOfPdfPrintouts) {
    // The steps build on each other: first the default, then the variable over it, in capitals,
    // then an option over the variable.
    EXPECT_EQ(read({}).paper, Paper::letter);
    setenv("PV_PAPER", "A4", 1);
    EXPECT_EQ(read({}).paper, Paper::a4);
    EXPECT_EQ(read({"--paper", "greenbar"}).paper, Paper::greenbar);
    EXPECT_THROW(read({"--paper=legal"}), std::invalid_argument);
    // clear() does not cover this variable, so it is removed here to keep it from the tests that
    // follow in the same process.
    unsetenv("PV_PAPER");
}

TEST_F(SettingsTest, WindowCaptureSettings) {
    // --screenshot-aspect is a yes-or-no setting given without a value, so the --record after it
    // has to be read as the next option and not as its value.
    const Settings s = read(
        {"--volume=40", "--capture-dir", "shots", "--screenshot-aspect", "--record", "run.keys"});
    EXPECT_EQ(s.volume, 40);
    EXPECT_EQ(s.capture_dir, "shots");
    EXPECT_TRUE(s.screenshot_aspect);
    EXPECT_EQ(s.record, "run.keys");
    // Without the clear() the 40 given above could come back through the environment instead of
    // the default.
    EXPECT_EQ((clear(), read({})).volume, 100);
}

TEST_F(SettingsTest, ScalerAndAspect) {
    EXPECT_EQ(read({}).scaler, Scaler::sharp);
    EXPECT_TRUE(read({}).aspect);
    // The setting is worded as a refusal but the field is not: no_aspect = yes gives aspect false,
    // and --no-aspect=no below gives true again, over the file's yes.
    write_file("scaler = smooth\nno_aspect = yes\n");
    EXPECT_EQ(read({}).scaler, Scaler::smooth);
    EXPECT_FALSE(read({}).aspect);
    setenv("PV_SCALER", "integer", 1);
    EXPECT_EQ(read({}).scaler, Scaler::integer);
    const Settings s = read({"--scaler=crt", "--no-aspect=no"});
    EXPECT_EQ(s.scaler, Scaler::crt);
    EXPECT_TRUE(s.aspect);
    EXPECT_THROW(read({"--scaler=blurry"}), std::invalid_argument);
    // Ctrl+F10 goes round all four.
    Scaler scaler = Scaler::sharp;
    std::vector<std::string> names;
    // Five steps for four scalers, so that the last name shows the round closing at sharp.
    for (int i = 0; i < 5; ++i) {
        names.emplace_back(scaler_name(scaler));
        scaler = next_scaler(scaler);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"sharp", "integer", "smooth", "crt", "sharp"}));
}

TEST_F(SettingsTest, TheSettingsFileGivesWhatTheEnvironmentAndOptionsDoNot) {
    EXPECT_EQ(settings_file_path(), (config_ / "pellanorvixam" / "settings.conf").string());
    struct Case {
        const char* in_file;
        const char* in_environment;
        const char* option;
        int volume;
    };
    // Each row leaves out some of the sources. With 30 in the file, 50 in the environment and 70
    // as the option the volume is 70; without the option it is 50, with the file alone 30, and
    // with nothing 100.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 100}, {"30", nullptr, nullptr, 30}, {"30", "50", nullptr, 50},
        {"30", nullptr, "70", 70},        {"30", "50", "70", 70},       {nullptr, "50", "70", 70},
    };
    for (const Case& c : cases) {
        clear();
        std::filesystem::remove_all(config_);
        if (c.in_file) {
            // The comment, the blank line and the uneven spaces must not disturb the value, and
            // the scale after it shows that reading goes on to the following line.
            write_file(std::string("# mine\n\n  volume =  ") + c.in_file + "\nscale=2\n");
        }
        if (c.in_environment) {
            setenv("PV_VOLUME", c.in_environment, 1);
        }
        const std::string option = c.option ? std::string("--volume=") + c.option : "";
        const Settings s = c.option ? read({option.c_str()}) : read({});
        EXPECT_EQ(s.volume, c.volume)
            << (c.in_file ? c.in_file : "-") << ' ' << (c.in_environment ? c.in_environment : "-")
            << ' ' << (c.option ? c.option : "-");
        // The default of 0 is outside the 1 to 16 that the setting takes, so it can only mean that
        // no scale was given.
        EXPECT_EQ(s.scale, c.in_file ? 2 : 0);
        EXPECT_TRUE(s.warnings.empty());
    }
    // Names with '_' for the options' '-'; not exported, as every program
    // reads the file itself.
    clear();
    write_file("capture_dir = /tmp/shots\nscreenshot_aspect = yes\n");
    const Settings s = read({});
    EXPECT_EQ(s.capture_dir, "/tmp/shots");
    EXPECT_TRUE(s.screenshot_aspect);
    // clear() removed the variable just before, so a null here shows that the read did not set it
    // from the file.
    EXPECT_EQ(std::getenv("PV_CAPTURE_DIR"), nullptr);
}

TEST_F(SettingsTest, ABadLineOfTheSettingsFileIsOneWarningNamingTheFileAndLine) {
    write_file("volume = 20\nloudness = 3\nmute = perhaps\njust words\nscale = 3\n");
    const Settings s = read({});
    EXPECT_EQ(s.volume, 20);
    EXPECT_EQ(s.scale, 3);
    EXPECT_FALSE(s.mute);
    const std::string file = settings_file_path();
    ASSERT_EQ(s.warnings.size(), 3u);
    // rfind with position 0 looks only at the start of the string, so this tests for a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(s.warnings[0].rfind(file + " line 2: unknown setting loudness", 0), 0u)
        << s.warnings[0];
    EXPECT_EQ(s.warnings[1].rfind(file + " line 3: ", 0), 0u) << s.warnings[1];
    EXPECT_NE(s.warnings[1].find("perhaps"), std::string::npos) << s.warnings[1];
    EXPECT_EQ(s.warnings[2].rfind(file + " line 4: ", 0), 0u) << s.warnings[2];
}

TEST_F(SettingsTest, ManyBadLinesAreTenWarningsAndACount) {
    std::string text;
    for (int k = 0; k < 25; ++k) {
        text += "loudness = 3\n";
    }
    write_file(text + "volume = 20\n");
    const Settings s = read({});
    EXPECT_EQ(s.volume, 20);
    ASSERT_EQ(s.warnings.size(), 11u);
    EXPECT_EQ(s.warnings[9].rfind(settings_file_path() + " line 10: unknown setting", 0), 0u);
    EXPECT_EQ(s.warnings[10],
              settings_file_path() + ": 15 more bad lines ignored; correct or remove them");
}

// A settings file that is no file, or too large for one, is a warning and
// read no further: the program starts as without it.
TEST_F(SettingsTest, ASettingsFileThatIsNoFileIsAWarningAndIgnored) {
    const std::string path = settings_file_path();
    const std::string prefix = "cannot read the settings file " + path + ": ";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string warning;
    };
    // Each entry puts something other than a usable file at the settings path. The last one is too
    // large by the 12 bytes of its first line: 64 KiB of comment signs and those make 65548 bytes
    // against a limit of 65536.
    const Case cases[] = {
        {"a device", [&] { std::filesystem::create_symlink("/dev/urandom", path); },
         prefix + "it is a device or a pipe, not a file; give the name of a file"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         prefix + "it is a device or a pipe, not a file; give the name of a file"},
        {"a folder", [&] { std::filesystem::create_directories(path); },
         prefix + "it is a folder; give the name of a file"},
        {"too large", [&] { write_file("volume = 20\n" + std::string(64 * 1024, '#')); },
         prefix + "it is larger than 64 KiB, the most a settings file may hold; give a smaller "
                  "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(config_);
        // Makes only the folder around the path, because a link or a pipe needs its parent to
        // exist and its own name to be free.
        std::filesystem::create_directories(config_ / "pellanorvixam");
        c.make();
        const Settings s = read({});
        // The oversized file starts with a valid volume = 20, so the default here shows that not
        // even its first lines were used.
        EXPECT_EQ(s.volume, 100);
        EXPECT_EQ(s.warnings, (std::vector<std::string>{c.warning + "; the file is ignored"}));
    }
}

// An empty value stands for the default, wherever it is given, as for a
// setting not given at all.
TEST_F(SettingsTest, AnEmptyValueIsTheDefault) {
    // Sets values other than the defaults, so that an empty value which merely fell through to the
    // file would be noticed.
    write_file(
        "paper = a4\nadapter = cga\nscale = 3\nscaler = crt\nvolume = 20\n"
        "seed = 5\nclock = 10\n");
    const char* const variables[] = {"PV_PAPER",  "PV_ADAPTER", "PV_SCALE", "PV_SCALER",
                                     "PV_VOLUME", "PV_SEED",    "PV_CLOCK"};
    for (const char* variable : variables) {
        setenv(variable, "", 1);
    }
    const Settings defaults = default_settings();
    // The elements of a braced list are evaluated in order. The first read meets the empty
    // variables; then these are removed, and the second read meets empty options with the same
    // file still in place.
    for (const Settings& s : {read({}), (clear(), unsetenv("PV_PAPER"),
                                         read({"--paper=", "--adapter=", "--scale=", "--scaler=",
                                               "--volume=", "--seed=", "--clock="}))}) {
        EXPECT_EQ(s.paper, defaults.paper);
        EXPECT_EQ(s.adapter, defaults.adapter);
        EXPECT_EQ(s.scale, defaults.scale);
        EXPECT_EQ(s.scaler, defaults.scaler);
        EXPECT_EQ(s.volume, defaults.volume);
        EXPECT_EQ(s.seed, defaults.seed);
        EXPECT_EQ(s.clock, defaults.clock);
        EXPECT_TRUE(s.warnings.empty());
    }
    unsetenv("PV_PAPER");
}

// What the window was left with comes after the settings file and before
// the environment and the options; --reset-window passes over it.
TEST_F(SettingsTest, WhatTheWindowRememberedComesBetweenTheFileAndTheEnvironment) {
    EXPECT_EQ(window_memory_path(), (config_ / "state" / "pellanorvixam" / "window.conf").string());
    // Differs from the memory below in scaler and volume, so each result tells which source it
    // came from. Mute is left out here and can only come from the memory.
    write_file("volume = 30\nscaler = crt\nscale = 2\n");
    WindowMemory memory;
    memory.scaler = Scaler::integer;
    memory.volume = 60;
    memory.mute = true;
    memory.fullscreen = false;
    // The left edge may be negative, for a window partly off the screen.
    memory.place = WindowMemory::Place{-20, 40, 1000, 700};
    write_window_memory(memory);
    struct Case {
        std::vector<const char*> options;
        const char* environment;  // PV_VOLUME
        int volume;
        Scaler scaler;
        bool place;
    };
    // One row climbs through all the sources: the file says 30, the memory 60, the environment 50
    // and the option 70, which wins. With --reset-window the memory drops out and the file's 30
    // and crt show again.
    const Case cases[] = {
        {{}, nullptr, 60, Scaler::integer, true},
        {{}, "50", 50, Scaler::integer, true},
        {{"--volume=70"}, "50", 70, Scaler::integer, true},
        {{"--scaler", "smooth"}, nullptr, 60, Scaler::smooth, true},
        // A size asked for wins over the size remembered.
        {{"--scale=3"}, nullptr, 60, Scaler::integer, false},
        {{"--reset-window"}, nullptr, 30, Scaler::crt, false},
        {{"--reset-window", "--volume=80"}, nullptr, 80, Scaler::crt, false},
        // Found after an option with its value apart.
        {{"--volume", "80", "--reset-window"}, nullptr, 80, Scaler::crt, false},
    };
    for (const Case& c : cases) {
        // The options of the row before may have been exported, and a leftover reset or volume
        // would decide this row too.
        clear();
        if (c.environment) {
            setenv("PV_VOLUME", c.environment, 1);
        }
        const Settings s = read(c.options);
        const std::string named = c.options.empty() ? "-" : c.options[0];
        EXPECT_EQ(s.volume, c.volume) << named;
        EXPECT_EQ(s.scaler, c.scaler) << named;
        EXPECT_EQ(s.window_place.has_value(), c.place) << named;
        // Searches the whole list because the last row has the option in third place. The
        // string_view makes the comparison one of characters, not of pointers.
        const bool reset = std::any_of(c.options.begin(), c.options.end(), [](const char* option) {
            return std::string_view(option) == "--reset-window";
        });
        EXPECT_EQ(s.reset_window, reset) << named;
        // This field keeps the memory as it was stored even where another source won: with
        // --volume=70 the volume is 70 and the remembered one still 60. After a reset it is empty.
        EXPECT_EQ(s.remembered, reset ? WindowMemory{} : memory) << named;
        if (!reset) {
            EXPECT_TRUE(s.mute) << named;
        }
        EXPECT_TRUE(s.warnings.empty()) << named;
    }
    clear();
    EXPECT_EQ(read({}).window_place, memory.place);
    // The variable does the same as the option, so the file's volume is back.
    setenv("PV_RESET_WINDOW", "1", 1);
    EXPECT_EQ(read({}).volume, 30);
}

// The state file as written reads back as it was; a line the window does not
// write is passed over, and the rest still read.
TEST(WindowMemoryFile, ReadsBackWhatItWroteAndPassesOverTheRest) {
    // A volume of 0 and a mute of false are values of their own and have to come back as such, not
    // as nothing remembered.
    WindowMemory memory;
    memory.scaler = Scaler::crt;
    memory.mute = false;
    memory.volume = 0;
    memory.fullscreen = true;
    memory.place = WindowMemory::Place{0, -5, 320, 240};
    EXPECT_EQ(parse_window_memory(window_memory_text(memory)), memory);
    EXPECT_EQ(parse_window_memory(window_memory_text({})), WindowMemory{});
    // The expected members stand in the order scaler, mute, volume, fullscreen, place, with
    // nullopt for what was not taken. Volume 100 is kept and 101 passed over without losing the
    // mute after it. A place needs exactly four numbers and a width above zero. Spaces, a carriage
    // return and a missing last newline do no harm.
    const struct {
        const char* text;
        WindowMemory expected;
    } cases[] = {
        {"volume = 100\n", {std::nullopt, std::nullopt, 100, std::nullopt, std::nullopt}},
        {"volume = 101\nmute = yes\n",
         {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt}},
        {"scaler = blurry\nvolume = -1\nfullscreen = perhaps\n", {}},
        {"place = 1 2 3\nplace = 1 2 0 4\n", {}},
        {"place = 1 2 3 4 5\n", {}},
        {"  place =  7 8 9 10 \r\nscaler=integer",
         {Scaler::integer, std::nullopt, std::nullopt, std::nullopt,
          WindowMemory::Place{7, 8, 9, 10}}},
        {"just words\n= 3\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_window_memory(c.text), c.expected) << c.text;
    }
}

// A state file that cannot be made is an error with its reason, for the
// window to tell in one line.
TEST_F(SettingsTest, AStateFileThatCannotBeWrittenIsAnErrorWithItsReason) {
    std::filesystem::create_directories(config_);
    // A plain file where the state folder belongs, so the folders for the window's file cannot be
    // made beneath it.
    std::ofstream(config_ / "state") << "a file where the folder would be";
    WindowMemory memory;
    memory.volume = 10;
    EXPECT_THROW(write_window_memory(memory), std::exception);
    // Reading meets the same obstacle but does not throw; it gives the default, as if nothing were
    // remembered.
    EXPECT_EQ(read({}).volume, 100);
}

// key.ACTION and pad.BUTTON: a member of a family each, in the file, the
// environment and the options as every other setting.
TEST_F(SettingsTest, WindowKeysAndGamepadButtonsAreBoundFromEverySource) {
    // The file also binds pad.start, which the environment below overrides, so one button has two
    // sources to choose between.
    write_file(
        "key.screenshot = Ctrl+F2, PrintScreen\nkey.volume_down = none\npad.x = F1\n"
        "pad.start = ESC\n");
    setenv("PV_KEY_MUTE", "Alt+M", 1);
    setenv("PV_PAD_START", "scaler", 1);
    const Settings s = read({"--key.pause=Pause", "--pad.a", "SPACE"});
    // The element streamed here is looked at only if the expectation fails, that is, when there is
    // at least one warning.
    EXPECT_TRUE(s.warnings.empty()) << s.warnings[0];
    EXPECT_EQ(s.window_keys.keys_text(WindowAction::screenshot), "Ctrl+F2, PrintScreen");
    EXPECT_EQ(s.window_keys.keys_text(WindowAction::volume_down), "none");
    EXPECT_EQ(s.window_keys.keys_text(WindowAction::mute), "Alt+M");
    EXPECT_EQ(s.window_keys.keys_text(WindowAction::pause), "Pause");
    EXPECT_EQ(s.window_keys.keys_text(WindowAction::record), "Ctrl+F6");
    // All sources meet in this line: A is from the option, X from the file, Start from the
    // environment over the file's ESC, and B, Y and Back are the defaults.
    EXPECT_EQ(s.pad.text(), "A SPACE, B ESC, X F1, Y Y, Start scaler, Back pause");
    EXPECT_STREQ(std::getenv("PV_KEY_PAUSE"), "Pause");
    EXPECT_STREQ(std::getenv("PV_PAD_A"), "SPACE");
    // An empty value is the default.
    setenv("PV_KEY_MUTE", "", 1);
    // The file still says ESC for this button, yet the result is the default help, since an empty
    // value does not fall back to the file.
    setenv("PV_PAD_START", "", 1);
    const Settings defaults = read({"--key.pause=", "--pad.a="});
    EXPECT_EQ(defaults.window_keys.keys_text(WindowAction::mute), "Ctrl+F8");
    EXPECT_EQ(defaults.window_keys.keys_text(WindowAction::pause), "Ctrl+F9");
    EXPECT_EQ(defaults.pad.text(), "A ENTER, B ESC, X F1, Y Y, Start help, Back pause");
}

TEST_F(SettingsTest, ABadKeyOrButtonIsNamedAndAClashIsAWarningAtTheStart) {
    // The first two lines are bad in themselves and ignored. The third is valid, but its key is
    // also the default of key.record, which makes a clash and not a bad line.
    write_file("key.screenshot = Ctrl+F99\npad.b = ESCAPE KEY\nkey.gif = Ctrl+F6\n");
    const Settings s = read({});
    const std::string file = settings_file_path();
    EXPECT_EQ(s.warnings,
              (std::vector<std::string>{
                  file + " line 1: key.screenshot: not a key: F99; line ignored",
                  file + " line 2: pad.b: not a key (ENTER, ESC, F1, a character) or a window "
                         "action (help, pause, ...): ESCAPE KEY; line ignored",
                  "Ctrl+F6 is bound to both key.record and key.gif; it does gif"}));
    // The options come last: a clash they settle is none.
    EXPECT_EQ(read({"--key.record=Ctrl+F2"}).warnings.size(), 2u);
    // Unlike the file's bad lines, these options throw. A family's placeholder, as in
    // --key.ACTION, is as unknown as a member that does not exist.
    const std::pair<const char*, const char*> refused[] = {
        {"--key.mute=Hyper+M", "--key.mute: not Ctrl, Alt or Shift: Hyper"},
        {"--key.nothing=F1", "unknown option --key.nothing"},
        {"--key.ACTION=F1", "unknown option --key.ACTION"},
        {"--pad.z=ENTER", "unknown option --pad.z"},
    };
    for (const auto& [option, message] : refused) {
        try {
            read({option});
            ADD_FAILURE() << option;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
}  // namespace console
