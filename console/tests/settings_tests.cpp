#include "pc/pc.h"
#include "pc/pdf_printout.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace console {
namespace {

// Clears the settings' variables so that the tests see only their own.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (const char* name : {"PV_HEADLESS", "PV_KEYS", "PV_SEED", "PV_ADAPTER", "PV_DATA",
                                 "PV_PRINTER", "PV_MUTE", "PV_CLOCK", "PV_SCALE"}) {
            unsetenv(name);
        }
    }
    static Settings read(std::vector<const char*> argv) {
        argv.insert(argv.begin(), "program");
        return read_settings(static_cast<int>(argv.size()), argv.data());
    }
};

TEST_F(SettingsTest, OptionsInFrontOfTheArgumentsAreTakenAndExported) {
    setenv("PV_SEED", "5", 1);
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
    const Settings plain = (clear(), read({}));
    EXPECT_FALSE(plain.headless);
    EXPECT_DOUBLE_EQ(plain.clock, 43200);
    EXPECT_EQ(plain.adapter, Adapter::ega);
}

TEST_F(SettingsTest, RefusesUnknownOptionsAndBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--colour=3"}, {"--adapter=vga"},    {"--seed=-1"}, {"--clock=90000"},
        {"--scale=0"},  {"--headless=maybe"}, {"--keys"},
    };
    for (const auto& argv : bad) {
        EXPECT_THROW(read(argv), std::invalid_argument) << argv[0];
    }
}

TEST_F(SettingsTest, HelpAndVersionAreFlags) {
    const Settings s = read({"--help", "--version"});
    EXPECT_TRUE(s.help);
    EXPECT_TRUE(s.version);
}

TEST_F(SettingsTest, PaperOfPdfPrintouts) {
    EXPECT_EQ(read({}).paper, Paper::letter);
    setenv("PV_PAPER", "A4", 1);
    EXPECT_EQ(read({}).paper, Paper::a4);
    EXPECT_EQ(read({"--paper", "greenbar"}).paper, Paper::greenbar);
    EXPECT_THROW(read({"--paper=legal"}), std::invalid_argument);
    unsetenv("PV_PAPER");
}

}  // namespace
}  // namespace console
