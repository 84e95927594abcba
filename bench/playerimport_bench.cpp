// Importing a roster of 10,000 players from CSV text (parse, plan, write both tables) against
// inserting the same rows raw into Ropers and Players in one transaction. The import should cost
// at most three times the raw insert.
#include "members/playerimport.h"
#include "members/playerregister.h"
#include "shell/maindatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

QString roster()
{
    QString text = QStringLiteral("Last Name,First Name,USCF ID,Rating,School,Team,Grade,"
                                  "Address 1,Address 2,City,State,Zip\n");
    for (int i = 1; i <= kRows; ++i)
        text += QStringLiteral("Last%1,First%1,%1,%2,\"School %3, Inc\",Team,%4,%1 Main St,,"
                               "Billings,MT,59101\n")
                    .arg(i)
                    .arg(1000 + i % 1000)
                    .arg(i % 50)
                    .arg(i % 13);
    return text;
}

struct Fresh {
    QTemporaryDir dir;
    Database db;
    Fresh() : db(create(dir.filePath(QStringLiteral("Rodeo.MDB")))) {}
    static Database create(const QString& path)
    {
        maindatabase::create(path);
        Database db = maindatabase::open(path);
        playerregister::prepare(db);
        return db;
    }
};

void BM_ImportRoster(benchmark::State& state)
{
    const QString text = roster();
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Fresh>();
        state.ResumeTiming();
        const playerimport::Plan plan = playerimport::plan(fresh->db, text);
        playerimport::apply(fresh->db, plan);
        if (plan.additions.size() != kRows)
            state.SkipWithError("rows refused");
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRoster)->Unit(benchmark::kMillisecond);

void BM_RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Fresh>();
        state.ResumeTiming();
        Database& db = fresh->db;
        Transaction tx(db);
        Statement member = db.prepare(QStringLiteral(
            "INSERT INTO Ropers (\"Last Name\", \"First Name\", \"Middle Name\", \"Address 1\", "
            "\"Address 2\", City, State, \"Zip Code\", Rating, \"Contact Method\") VALUES (?1, ?2, "
            "'', ?3, '', 'Billings', 'MT', '59101', ?4, 'M')"));
        Statement player = db.prepare(QStringLiteral(
            "INSERT INTO Players (\"Last Name\", \"First Name\", \"Address 1\", \"Address 2\", "
            "City, State, \"Zip Code\", Rating, USCFID, School, Team, Grade, \"Member Key\") "
            "VALUES (?1, ?2, ?3, '', 'Billings', 'MT', '59101', ?4, ?5, ?6, 'Team', ?7, ?8)"));
        for (int i = 1; i <= kRows; ++i) {
            const QVariantList shared = {QStringLiteral("Last%1").arg(i),
                                         QStringLiteral("First%1").arg(i),
                                         QStringLiteral("%1 Main St").arg(i), 1000 + i % 1000};
            member.reset();
            member.bindAll(shared);
            member.run();
            player.reset();
            player.bindAll(shared + QVariantList{QString::number(i),
                                                 QStringLiteral("School %1, Inc").arg(i % 50),
                                                 QString::number(i % 13), db.lastInsertRowId()});
            player.run();
        }
        tx.commit();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
