// Speed of one seven-level picture: the generator, the drawing on each
// display (on a console of the headless host), and a whole headless run.
#include "cragmire.h"
#include "drawing.h"
#include "landscape.h"

#include <testing/headless_console.h>
#include <testing/headless_run.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace cragmire {
namespace {

constexpr console::ProgramInfo info{"cragmire", "Cragscape", "benchmark"};
constexpr float seed = 2.71828f;

void BM_GenerateSevenLevels(benchmark::State& state) {
    const auto landscape = std::make_unique<Landscape>();
    for (auto _ : state) {
        generate_landscape(*landscape, max_levels, seed, [](std::string_view) {});
        benchmark::DoNotOptimize(landscape->cells.data());
    }
}
BENCHMARK(BM_GenerateSevenLevels)->Unit(benchmark::kMicrosecond);

void draw_seven_levels(benchmark::State& state, Display display) {
    const auto landscape = std::make_unique<Landscape>();
    generate_landscape(*landscape, max_levels, seed, [](std::string_view) {});
    for (auto _ : state) {
        // Each drawing costs 2.5 s of virtual time in key polls; a fresh
        // console keeps the run far from the host's one-hour limit.
        state.PauseTiming();
        auto headless = std::make_unique<console::testing::HeadlessConsole>(info);
        DrawingState drawing;
        state.ResumeTiming();
        set_up_picture_screen(headless->console(), display);
        draw_landscape(headless->console(), *landscape, display, drawing);
        benchmark::DoNotOptimize(drawing.current_screen);
    }
}

void BM_DrawSevenLevelsEnhanced(benchmark::State& state) {
    draw_seven_levels(state, Display::enhanced);
}
BENCHMARK(BM_DrawSevenLevelsEnhanced)->Unit(benchmark::kMillisecond);

void BM_DrawSevenLevelsStandard(benchmark::State& state) {
    draw_seven_levels(state, Display::standard);
}
BENCHMARK(BM_DrawSevenLevelsStandard)->Unit(benchmark::kMillisecond);

// Title, questions, generation, drawing and the final prompt, as a user
// runs it headless.
void BM_HeadlessRunSevenLevels(benchmark::State& state) {
    console::testing::RunOptions options;
    options.keys = "{SPACE}Y72.71828{ENTER}{ESC}";
    for (auto _ : state) {
        const auto result = console::testing::run_headless(info, run, options);
        if (result.status != 0) {
            state.SkipWithError("the run did not end at the menu");
        }
    }
}
BENCHMARK(BM_HeadlessRunSevenLevels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cragmire
