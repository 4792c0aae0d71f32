// Speed of the library check on large libraries: the statuses of every
// puzzle alone, and the whole "check" command on a file.
#include "commands.h"
#include "library_checks.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace puzlmakr {
namespace {

// Puzzle k's phrase: its number in four capitals as two board lines, short
// so that 100 000 puzzles fit in a library file; every hundredth is the
// phrase of the one 50 before, so some are there twice.
std::string phrase_of(std::size_t k) {
    if (k % 100 == 99) {
        k -= 50;
    }
    std::string letters;
    for (int digit = 0; digit < 4; ++digit, k /= 26) {
        letters += static_cast<char>('A' + k % 26);
    }
    return letters.substr(0, 2) + "*" + letters.substr(2);
}

std::vector<Puzzle> library(std::size_t count) {
    std::vector<Puzzle> puzzles;
    for (std::size_t k = 0; k < count; ++k) {
        puzzles.push_back({phrase_of(k), "X", ""});
    }
    return puzzles;
}

void BM_PuzzleStatuses(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = library(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(puzzle_statuses(puzzles));
    }
}
BENCHMARK(BM_PuzzleStatuses)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DuplicateGroups(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = library(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(duplicate_groups(puzzles));
    }
}
BENCHMARK(BM_DuplicateGroups)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "puzlmakr check FILE": reading the file, the checks and the report.
void BM_CheckCommand(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("puzlmakr_bench_" + std::to_string(getpid()) + ".TXT");
    {
        std::ofstream file(path, std::ios::binary);
        file << count << "\r\n";
        for (const Puzzle& puzzle : library(count)) {
            file << puzzle.phrase << "\r\n" << puzzle.category << "\r\n";
        }
    }
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream errors;
        benchmark::DoNotOptimize(run_command({"check", path.string()}, out, errors));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_CheckCommand)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace puzlmakr
