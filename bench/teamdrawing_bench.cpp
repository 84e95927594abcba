// The drawing by rating and at random against sorting as many random 64-bit keys, at finals
// sizes, with buddy pairs.
#include "platform/services.h"
#include "teams/teamdrawing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iterator>
#include <random>
#include <vector>

namespace {

// Surnames as common as they are at a big roping: a few carry many ropers (weights roughly
// Zipf), so same-surname partners and back-to-back neighbours come up all the time.
const char* const kSurnames[] = {
    "SMITH",    "JOHNSON",  "WILLIAMS", "BROWN",  "JONES",    "MILLER", "DAVIS",   "GARCIA",
    "WILSON",   "ANDERSON", "TAYLOR",   "THOMAS", "MOORE",    "MARTIN", "JACKSON", "THOMPSON",
    "WHITE",    "HARRIS",   "CLARK",    "LEWIS",  "ROBINSON", "WALKER", "YOUNG",   "ALLEN",
    "KING",     "WRIGHT",   "SCOTT",    "GREEN",  "BAKER",    "ADAMS",  "NELSON",  "HILL",
    "CAMPBELL", "MITCHELL", "ROBERTS",  "CARTER", "PHILLIPS", "EVANS",  "TURNER",  "PARKER"};

class Registration {
public:
    explicit Registration(unsigned seed) : gen_(seed)
    {
        std::vector<double> weights;
        for (std::size_t i = 0; i < std::size(kSurnames); ++i)
            weights.push_back(1.0 / double(i + 1));
        surname_ = std::discrete_distribution<int>(weights.begin(), weights.end());
    }

    // Ratings 1 to 10 and 1 to 10 entries a roper; about a fifth of the rows are buddy pairs
    // (roping together once or twice, some with chances of their own, now and then of one
    // family); rows are added until each side holds the given number of chances.
    QList<RoperRow> rows(int chancesPerSide)
    {
        QList<RoperRow> rows;
        int headers = 0;
        int heelers = 0;
        int pair = 0;
        while (headers < chancesPerSide || heelers < chancesPerSide) {
            if (percent() < 11 && headers < chancesPerSide && heelers < chancesPerSide) {
                const int times = 1 + int(percent() < 30);
                const int extra = percent() < 25 ? 1 : 0;
                const int headerRating = rating();
                const int heelerRating = std::max(1, std::min(rating(), 11 - headerRating));
                const QString family = surname();
                const QString tag = QStringLiteral(" %1= %2").arg(++pair).arg(times);
                rows.append(roper(family, headerRating, "HEADER", times + extra, tag));
                rows.append(
                    roper(percent() < 10 ? family : surname(), heelerRating, "HEELER", times, tag));
                headers += times + extra;
                heelers += times;
                continue;
            }
            const bool heads = headers < chancesPerSide && (heelers >= chancesPerSide || coin());
            int& side = heads ? headers : heelers;
            const int n = std::min(1 + int(gen_() % 10), chancesPerSide - side);
            side += n;
            rows.append(roper(surname(), rating(), heads ? "HEADER" : "HEELER", n, QString()));
        }
        return rows;
    }

private:
    int percent() { return int(gen_() % 100); }
    bool coin() { return gen_() % 2 == 0; }
    int rating() { return 1 + int(gen_() % 10); }
    QString surname() { return QString::fromLatin1(kSurnames[surname_(gen_)]); }
    RoperRow roper(const QString& last, int rating, const char* position, int entries,
                   const QString& tag)
    {
        return {QStringLiteral("R%1  %2").arg(++number_).arg(last),
                QString::number(rating),
                QString::fromLatin1(position),
                QString::number(entries),
                tag.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"),
                tag};
    }

    std::mt19937 gen_;
    std::discrete_distribution<int> surname_;
    int number_ = 0;
};

QList<RoperRow> finals(int chancesPerSide, unsigned seed)
{
    return Registration(seed).rows(chancesPerSide);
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
    state.counters["buddyRows"] =
        double(std::count_if(rows.begin(), rows.end(),
                             [](const RoperRow& r) { return r.isBuddy(); })) /
        double(rows.size());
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

// Each round sorts a fresh copy of the same random keys; the copy is timed with the sort, as
// pausing the timer costs more than copying at these sizes.
void BM_SortKeys(benchmark::State& state)
{
    std::mt19937_64 gen(7);
    std::vector<std::uint64_t> random(std::size_t(state.range(0)));
    for (auto& k : random)
        k = gen();
    std::vector<std::uint64_t> keys;
    for (auto _ : state) {
        keys = random;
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
