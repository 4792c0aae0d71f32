// The machine services' timer interrupts and key test on the headless host.
#include <headless/headless_host.h>
#include <pc/pc.h>
#include <session/session.h>

#include <machine/machine.h>

#include <benchmark/benchmark.h>

namespace console {
namespace {

constexpr ProgramInfo info{"bench", "BENCH", "benchmark"};

struct MachineBench {
    MachineBench() {
        host.attach(pc);
        machine.set_timer_vector(InterruptVector([this] {
            ++ticks;
            machine.out(0x20, 0x20);
        }));
        machine.out(0x43, 0x36);
        machine.out(0x40, 0x00);
        machine.out(0x40, 0x08);  // 2048
    }
    Pc pc{Adapter::ega};
    HeadlessHost host{{}, 43200, [](const std::string&) {}};
    Session session{info, default_settings()};
    Machine machine{pc, host, session};
    long ticks = 0;
};

// One second of ticks at divisor 2048, delivered at one service call.
void BM_DeliverASecondOfTicks(benchmark::State& state) {
    MachineBench bench;
    for (auto _ : state) {
        bench.host.sleep_until(bench.host.now() + 1);
        bench.machine.video_mode();
    }
    state.SetItemsProcessed(bench.ticks);
}
// Fixed counts keep the virtual clock below the headless host's hour.
BENCHMARK(BM_DeliverASecondOfTicks)->Iterations(1000);

// A key test that finds no key, with the ticks that fall due meanwhile.
void BM_KeyTestFindingNoKey(benchmark::State& state) {
    MachineBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.machine.key_waiting());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyTestFindingNoKey)->Iterations(1000000);

}  // namespace
}  // namespace console
