// The drawing by rating against sorting as many random 64-bit keys, at finals sizes.
#include "platform/services.h"
#include "teams/teamdrawing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Ratings 1 to 10, 1 to 10 entries each, surnames from a small pool so reshuffles happen;
// ropers are added on each side until it holds the given number of chances.
QList<RoperRow> finals(int chancesPerSide, unsigned seed)
{
    static const char* const surnames[] = {
        "SMITH", "JONES", "BROWN", "DAVIS", "CLARK", "LEWIS", "YOUNG", "HALL",  "KING",  "WRIGHT",
        "ADAMS", "BAKER", "COOK",  "DOYLE", "EVANS", "FORD",  "GRANT", "HAYES", "IRWIN", "JAMES"};
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> rating(1, 10);
    std::uniform_int_distribution<int> entries(1, 10);
    std::uniform_int_distribution<int> surname(0, 19);
    QList<RoperRow> rows;
    int number = 0;
    for (const char* position : {"HEADER", "HEELER"}) {
        int chances = 0;
        while (chances < chancesPerSide) {
            const int n = std::min(entries(gen), chancesPerSide - chances);
            chances += n;
            rows.append({QStringLiteral("R%1  %2").arg(++number).arg(surnames[surname(gen)]),
                         QString::number(rating(gen)), QString::fromLatin1(position),
                         QString::number(n), QStringLiteral("N"), QString()});
        }
    }
    return rows;
}

void BM_DrawByRating(benchmark::State& state)
{
    const QList<RoperRow> rows = finals(int(state.range(0)), 2026);
    SeededRandom random(1);
    int reshuffles = 0;
    int teams = 0;
    for (auto _ : state) {
        const auto out = teamdrawing::draw(rows, 11, random);
        reshuffles = out.reshuffles;
        teams = int(out.teams.size());
        benchmark::DoNotOptimize(out.teams.data());
    }
    state.counters["teams"] = teams;
    state.counters["reshuffles"] = reshuffles;
    state.SetComplexityN(state.range(0));
}

void BM_DrawAtRandom(benchmark::State& state)
{
    const QList<RoperRow> rows = finals(int(state.range(0)), 2026);
    SeededRandom random(1);
    for (auto _ : state) {
        const auto out = teamdrawing::draw(rows, 99, random);
        benchmark::DoNotOptimize(out.teams.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_SortKeys(benchmark::State& state)
{
    std::mt19937_64 gen(7);
    std::vector<std::uint64_t> keys(std::size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& k : keys)
            k = gen();
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_DrawByRating)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_DrawAtRandom)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SortKeys)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
