// The start-up work that runs before the Central Office shows: first-run defaults on a fresh
// directory, the main database check and the settings load on an existing one.
#include "app/startup.h"
#include "shell/appcontext.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        AppContext ctx;
        state.ResumeTiming();
        benchmark::DoNotOptimize(startup::run(ctx, dir.path()));
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

static void BM_LaterStart(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        AppContext first;
        startup::run(first, dir.path());
    }
    for (auto _ : state) {
        AppContext ctx;
        benchmark::DoNotOptimize(startup::run(ctx, dir.path()));
    }
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
