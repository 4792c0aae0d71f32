// Text output on the text and graphics screens, through the console
// services as the programs use them.
#include <testing/headless_console.h>

#include <console/console.h>

#include <benchmark/benchmark.h>

namespace console {
namespace {

constexpr ProgramInfo info{"bench", "BENCH", "benchmark"};

void BM_PrintFullScreens(benchmark::State& state) {
    const auto mode = static_cast<ScreenMode>(state.range(0));
    testing::HeadlessConsole headless(info);
    Console& console = headless.console();
    console.screen(mode);
    const bool narrow = mode == ScreenMode::text40 || mode == ScreenMode::cga320;
    const std::string line(narrow ? 39 : 79, 'W');
    for (auto _ : state) {
        for (int row = 0; row < 25; ++row) {
            console.print_line(line);  // scrolls once the screen is full
        }
    }
    state.SetItemsProcessed(state.iterations() * 25 * static_cast<long>(line.size()));
}
BENCHMARK(BM_PrintFullScreens)
    ->ArgName("mode")
    ->Arg(static_cast<int>(ScreenMode::text80))
    ->Arg(static_cast<int>(ScreenMode::cga320))
    ->Arg(static_cast<int>(ScreenMode::ega640));

}  // namespace
}  // namespace console
