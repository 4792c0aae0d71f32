/*
 * Checks two ways a run's input can be refused before the program gets going. Parsing a random
 * tape gives singles in [0, 1) or throws an error that names the bad value by its position, and a
 * session given an unreadable key script or tape ends with status 2 and one line on the error
 * stream. The files for the second check are made in a temporary folder and tried in both roles.
 */
#include <files/input_file.h>
#include <runner/run_session.h>
#include <session/session.h>
#include <testing/headless_run.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {
namespace {

TEST(RandomTape, TakesNumbersInTheRangeAsWrittenAsTheNearestSingle) {
    const std::vector<float> values =
        parse_random_tape(" 0 0.5\n.25\t0.99999999 1e-400 0.999999999999 5E-1 ");
    // The largest single under 1. Singles near 1 lie about 6e-8 apart, so 0.99999999 would round
    // to 1 itself, which is outside the range, and has to come out as this instead.
    const float below_one = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(values, (std::vector<float>{0, 0.5f, 0.25f, below_one, 0, below_one, 0.5f}));
}

TEST(RandomTape, RefusesAValueOutsideTheRangeNamingIt) {
    for (const char* bad : {"1", "1.0", "-0.5", "1e400", "nan", "inf", "0.5x", "x"}) {
        try {
            // The good 0.1 in front makes the bad value the second, so the message shows that
            // counting starts at 1.
            parse_random_tape(std::string("0.1 ") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("random tape value 2 is not a number in [0, 1): ") + bad);
        }
    }
}

// A key script or tape that is no file, or too large for one, is refused at
// once, never read until memory runs out or a writer comes.
TEST(RunSession, AKeyScriptOrTapeThatIsNoFileIsAFatalReport) {
    constexpr ProgramInfo info{"runtest", "RUN", "headless runs"};
    const testing::TemporaryFolder folder("session-input-test");
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = (folder / "large.keys").string();
    folder.write("large.keys", "");
    // One byte past the limit, made by setting the size instead of writing the contents.
    std::filesystem::resize_file(large, run_input_limit_bytes + 1);
    const std::string not_a_file =
        ": it is a device or a pipe, not a file; give the name of a file";
    const std::pair<std::string, std::string> cases[] = {
        {folder.path().string(), ": it is a folder; give the name of a file"},
        {"/dev/zero", not_a_file},
        {pipe, not_a_file},
        {large, ": it is larger than 16 MiB, the most a WHAT may hold; give a smaller file"},
        {(folder / "missing").string(), ": No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        for (const std::string what : {"key script", "random tape"}) {
            SCOPED_TRACE(what + " " + path);
            Settings settings = default_settings();
            settings.headless = true;
            (what == "random tape" ? settings.random : settings.keys) = path;
            ::testing::internal::CaptureStderr();
            const int status = run_session({info, console_program([](Console&) {})}, settings);
            EXPECT_EQ(status, 2);
            std::string expected = "runtest: cannot read the " + what + " " + path + reason + "\n";
            // The size message names the input, so its placeholder is filled in for each role.
            if (const std::size_t at = expected.find("WHAT"); at != std::string::npos) {
                expected.replace(at, 4, what);
            }
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
        }
    }
}

}  // namespace
}  // namespace console
