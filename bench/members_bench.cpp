// The Record Locator over 100,000 and 1,000,000 members, the one match near the end, against
// two floors over the same table: a plain LIKE on each of the five fields the locator looks at
// (what any search of the table costs), and the locator's own test written in SQLite's built-in
// functions; and stepping at either end of the table.
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "shell/maindatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

struct Table {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<MemberStore> store;

    explicit Table(int members)
    {
        const int target = members - 10; // the one match, near the end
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
        for (int i = 1; i <= members; ++i) {
            st.reset();
            st.bindAll({QStringLiteral("First%1").arg(i),
                        i == target ? QStringLiteral("O'Rourke") : QStringLiteral("Last%1").arg(i),
                        QStringLiteral("%1 Main Street").arg(i),
                        i % 3 == 0 ? QStringLiteral("Box %1").arg(i) : QString(),
                        cities[i % cities.size()]});
            st.run();
        }
        tx.commit();
    }
};

// One table of each size, made before the first timing of that size and kept for the run.
Table& table(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<Table>> tables;
    const int members = int(state.range(0));
    auto& t = tables[members];
    if (!t)
        t = std::make_unique<Table>(members);
    return *t;
}

const QString kSearch = QStringLiteral("o'rourke     ");

void BM_RecordLocatorNearEnd(benchmark::State& state)
{
    MemberStore& store = *table(state).store;
    for (auto _ : state) {
        MemberBrowser browser(store);
        browser.showFirst();
        if (browser.search(kSearch) != MemberBrowser::SearchResult::Found)
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(browser.current());
    }
}
BENCHMARK(BM_RecordLocatorNearEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The plain floor: the first row, in table order, with the text in any of the five fields, by
// SQLite's LIKE (which folds ASCII letters only).
void BM_PlainLike(benchmark::State& state)
{
    Database& db = table(state).store->database();
    Statement st = db.prepare(QStringLiteral(
        "SELECT rowid FROM Ropers WHERE rowid > ?1 AND (\"First Name\" LIKE ?2 OR \"Last Name\" "
        "LIKE ?2 OR \"Address 1\" LIKE ?2 OR \"Address 2\" LIKE ?2 OR \"City\" LIKE ?2) "
        "ORDER BY rowid LIMIT 1"));
    for (auto _ : state) {
        st.reset();
        st.bindAll({std::numeric_limits<qint64>::min(), QStringLiteral("%O'ROURKE%")});
        if (!st.step())
            state.SkipWithError("no match");
        benchmark::DoNotOptimize(st.integer(0));
    }
}
BENCHMARK(BM_PlainLike)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The locator's own test (the fields joined as it shows them, the text anywhere in them) in one
// statement of SQLite's functions (capitals of ASCII letters only).
void BM_SqliteScanSameTest(benchmark::State& state)
{
    Database& db = table(state).store->database();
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
BENCHMARK(BM_SqliteScanSameTest)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One step up and one down around the first or the last record (the wrap-around ends) of
// 100,000 members.
void BM_SpinAround(benchmark::State& state)
{
    MemberStore& store = *table(state).store;
    MemberBrowser browser(store);
    const qint64 at = state.range(1) == 0 ? *store.firstId() : *store.lastId();
    browser.show(at);
    for (auto _ : state) {
        browser.stepUp();
        browser.stepDown();
        benchmark::DoNotOptimize(browser.current());
    }
    if (browser.current()->id != at)
        state.SkipWithError("did not come back");
}
BENCHMARK(BM_SpinAround)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
