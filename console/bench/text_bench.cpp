// Text output on the text and graphics screens, through the console
// services as the programs use them.
#include "host/headless/headless_host.h"
#include "pc/pc.h"
#include "runtime/session.h"

#include <console/console.h>

#include <benchmark/benchmark.h>

namespace console {
namespace {

constexpr ProgramInfo info{"bench", "BENCH", "benchmark"};

void BM_PrintFullScreens(benchmark::State& state) {
    const auto mode = static_cast<ScreenMode>(state.range(0));
    Settings settings = default_settings();
    settings.headless = true;
    Session session(info, settings);
    Pc pc(Adapter::ega, nullptr, nullptr, false);
    HeadlessHost host({}, 43200, [](const std::string&) {});
    host.attach(pc);
    Console console(pc, host, session);
    console.screen(mode);
    const std::string line(static_cast<std::size_t>(pc.video.columns()) - 1, 'W');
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
