// Runs of the sampler on the headless machine, with picture files and
// printer sinks of the test's own in a folder removed afterwards.
#pragma once

#include <testing/headless_run.h>

#include <machine/machine.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trotwell::testing {

inline constexpr console::ProgramInfo sampler_info{"trotwell", "Z44 Sampler", "sampler tests"};

// A folder of the test's own.
class TestDir : public console::testing::TemporaryFolder {
public:
    TestDir() : TemporaryFolder("trotwell-test") {}
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        TemporaryFolder::write(
            name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

// The TROTWELL.PIC that ships.
std::vector<std::uint8_t> shipped_picture();

// Row 0-24 of a text dump.
std::string text_row(const std::string& dump, int row);

struct SamplerRun {
    console::testing::RunResult result;
    std::map<std::string, std::string> snaps;     // text dumps of {SNAP NAME}
    std::map<std::string, std::string> pictures;  // and their PNG files

    // Row 0-24 of a snapshot's text dump; "end" is the screen at the end.
    std::string row(const std::string& snap, int row) const;
};

// Runs a machine program (the sampler unless told) with the key script;
// reads the text dumps of the snapshots named, and removes the run's folder.
SamplerRun run_on_machine(const std::string& keys, console::testing::RunOptions options,
                          const std::vector<std::string>& snaps = {},
                          console::MachineProgramRun program = {});

// The screen started in mode 4 with palette 1 and two pixels set, which
// the sampler must leave as they are.
void start_in_mode_4(console::Pc& pc);
// A colour number 0-3 of the 320 by 200 screen in palette 1.
int palette1_colour(const console::Frame& screen, int x, int y);

}  // namespace trotwell::testing
