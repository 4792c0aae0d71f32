/*
 * Times run_projection over the 50-year maximum for an owner filing as a married couple; the
 * assumption table and the results storage are set up once, outside the timed loop.
 */
#include "projection_model.h"

#include <benchmark/benchmark.h>

namespace {

void ProjectFiftyYears(benchmark::State& state) {
    ledgerly::AssumptionTable table = ledgerly::built_in_table();
    table.item(29).value = ledgerly::max_years;
    ledgerly::ResultsTable results;
    for (auto _ : state) {
        ledgerly::run_projection(table, ledgerly::Tenure::owner,
                                 ledgerly::FilingStatus::married_couple, results);
        benchmark::DoNotOptimize(results);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ProjectFiftyYears);

}  // namespace
