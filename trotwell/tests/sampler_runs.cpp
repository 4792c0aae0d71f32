/*
 * Runs a machine program headless under a key script and keeps what the tests compare: text dumps,
 * PNG files and the final screen. run_on_machine copies the snapshot files into the SamplerRun
 * before it deletes the run's folder, so later lookups need no files. Lookups that find nothing
 * return a bracketed message, which then appears in the failed comparison.
 */
#include "sampler_runs.h"

#include "trotwell.h"

#include <sstream>

namespace trotwell::testing {

std::vector<std::uint8_t> shipped_picture() {
    const std::string bytes =
        console::testing::read_file(std::string(TROTWELL_DATA_DIR) + "/TROTWELL.PIC");
    return {bytes.begin(), bytes.end()};
}

std::string text_row(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    // Row 0 takes one read, so row 23 needs 24 lines in the dump.
    for (int r = 0; r <= row; ++r) {
        if (!std::getline(lines, line)) {
            return "(no row " + std::to_string(row) + ")";
        }
    }
    return line;
}

std::string SamplerRun::row(const std::string& snap, int row) const {
    if (snap == "end") {
        return text_row(result.text_dump, row);
    }
    const auto found = snaps.find(snap);
    return found == snaps.end() ? "(no snapshot " + snap + ")" : text_row(found->second, row);
}

SamplerRun run_on_machine(const std::string& keys, console::testing::RunOptions options,
                          const std::vector<std::string>& snaps,
                          console::MachineProgramRun program) {
    options.keys = keys;
    SamplerRun run;
    run.result = console::testing::run_machine_headless(
        sampler_info, program ? std::move(program) : console::MachineProgramRun(trotwell::run),
        options);
    for (const std::string& snap : snaps) {
        // The final screen is already in the result and has no snapshot file to read.
        if (snap == "end") {
            continue;
        }
        run.snaps[snap] = console::testing::read_file(run.result.dir / (snap + ".txt"));
        run.pictures[snap] = console::testing::read_file(run.result.dir / (snap + ".png"));
    }
    std::filesystem::remove_all(run.result.dir);
    return run;
}

void start_in_mode_4(console::Pc& pc) {
    pc.set_video_mode(console::VideoMode::cga320);
    // Both pixels lie outside the 192 by 108 picture at (96, 36), so drawing the horse does not
    // cover them.
    pc.video.set_pixel(0, 0, 2);
    pc.video.set_pixel(319, 100, 1);
}

int palette1_colour(const console::Frame& screen, int x, int y) {
    switch (screen.pixels[static_cast<std::size_t>(y * screen.width + x)]) {
        case 0x000000:
            return 0;
        case 0x00AAAA:
            return 1;
        case 0xAA00AA:
            return 2;
        case 0xAAAAAA:
            return 3;
        default:
            // No colour number is -1, so a pixel outside the palette fails a comparison with 0 to
            // 3.
            return -1;
    }
}

}  // namespace trotwell::testing
