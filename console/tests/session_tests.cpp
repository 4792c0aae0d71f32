#include "runtime/run_session.h"
#include "runtime/session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {
namespace {

TEST(RandomTape, TakesNumbersInTheRangeAsWrittenAsTheNearestSingle) {
    const std::vector<float> values =
        parse_random_tape(" 0 0.5\n.25\t0.99999999 1e-400 0.999999999999 5E-1 ");
    const float below_one = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(values, (std::vector<float>{0, 0.5f, 0.25f, below_one, 0, below_one, 0.5f}));
}

TEST(RandomTape, RefusesAValueOutsideTheRangeNamingIt) {
    for (const char* bad : {"1", "1.0", "-0.5", "1e400", "nan", "inf", "0.5x", "x"}) {
        try {
            parse_random_tape(std::string("0.1 ") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("random tape value 2 is not a number in [0, 1): ") + bad);
        }
    }
}

TEST(RunSession, AFolderGivenAsKeyScriptOrTapeIsAFatalReport) {
    constexpr ProgramInfo info{"runtest", "RUN", "headless runs"};
    const std::string folder = ::testing::TempDir();
    for (const bool as_tape : {false, true}) {
        Settings settings = default_settings();
        settings.headless = true;
        (as_tape ? settings.random : settings.keys) = folder;
        ::testing::internal::CaptureStderr();
        const int status = run_session(info, settings, console_program([](Console&) {}));
        EXPECT_EQ(status, 2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "runtest: cannot read the " +
                      std::string(as_tape ? "random tape " : "key script ") + folder +
                      ": it is a folder; give the name of a file\n");
    }
}

}  // namespace
}  // namespace console
