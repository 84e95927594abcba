// The Record Locator over 100,000 members, against SQLite scanning the same table with the same
// test in one statement of built-in functions; and stepping at either end of the table.
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "shell/maindatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 100000;
constexpr int kTarget = kMembers - 10; // the one match, near the end

struct Table {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<MemberStore> store;

    Table()
    {
        path = dir.filePath(QStringLiteral("Rodeo.MDB"));
        maindatabase::create(path);
        store = std::make_unique<MemberStore>(path);
        Database& db = store->database();
        Transaction tx(db);
        Statement st = db.prepare(QStringLiteral(
            "INSERT INTO Ropers (\"First Name\", \"Last Name\", \"Address 1\", \"Address 2\", "
            "\"City\", \"Contact Method\") VALUES (?1, ?2, ?3, ?4, ?5, 'M')"));
        const QStringList cities = {QStringLiteral("Miles City"), QStringLiteral("Reno"),
                                    QStringLiteral("Cheyenne"), QStringLiteral("Elko")};
        for (int i = 1; i <= kMembers; ++i) {
            st.reset();
            st.bindAll({QStringLiteral("First%1").arg(i),
                        i == kTarget ? QStringLiteral("O'Rourke") : QStringLiteral("Last%1").arg(i),
                        QStringLiteral("%1 Main Street").arg(i),
                        i % 3 == 0 ? QStringLiteral("Box %1").arg(i) : QString(),
                        cities[i % cities.size()]});
            st.run();
        }
        tx.commit();
    }
};

Table& table()
{
    static Table t;
    return t;
}

const QString kSearch = QStringLiteral("o'rourke     ");

void BM_RecordLocatorNearEnd(benchmark::State& state)
{
    MemberStore& store = *table().store;
    for (auto _ : state) {
        MemberBrowser browser(store);
        browser.showFirst();
        if (browser.search(kSearch) != MemberBrowser::SearchResult::Found)
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(browser.current());
    }
}
BENCHMARK(BM_RecordLocatorNearEnd)->Unit(benchmark::kMillisecond);

// The same test in one statement of SQLite's own functions (capitals of ASCII letters only).
void BM_SqliteScanSameTest(benchmark::State& state)
{
    Database& db = table().store->database();
    const auto part = [](const char* field) {
        return QStringLiteral(
                   "iif(rtrim(coalesce(\"%1\", '')) <> '', '     ' || rtrim(\"%1\"), '')")
            .arg(QLatin1String(field));
    };
    const QString sql =
        QStringLiteral("SELECT rowid FROM Ropers WHERE rowid > ?1 AND "
                       "instr(upper(substr(%1 || %2 || %3 || %4 || %5, 6)), ?2) > 0 "
                       "ORDER BY rowid LIMIT 1")
            .arg(part("First Name"), part("Last Name"), part("Address 1"), part("Address 2"),
                 part("City"));
    Statement st = db.prepare(sql);
    for (auto _ : state) {
        st.reset();
        st.bindAll({std::numeric_limits<qint64>::min(), QStringLiteral("O'ROURKE")});
        if (!st.step())
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(st.integer(0));
    }
}
BENCHMARK(BM_SqliteScanSameTest)->Unit(benchmark::kMillisecond);

// One step up and one down around record N (1 or 100,000: the wrap-around ends).
void BM_SpinAround(benchmark::State& state)
{
    MemberStore& store = *table().store;
    MemberBrowser browser(store);
    const qint64 at = state.range(0) == 1 ? *store.firstId() : *store.lastId();
    browser.show(at);
    for (auto _ : state) {
        browser.stepUp();
        browser.stepDown();
        benchmark::DoNotOptimize(browser.current());
    }
    if (browser.current()->id != at)
        state.SkipWithError("did not come back");
}
BENCHMARK(BM_SpinAround)->Arg(1)->Arg(kMembers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
