// Importing a CSV roster of 10,000 and 1,000,000 players from a file (read, plan, write both
// tables) against inserting the same rows raw into Ropers and Players in one transaction. The
// import should cost at most three times the raw insert and stay under 500 MB; peak_MB is the
// process's peak resident size so far, so the import runs first.
#include "members/playerimport.h"
#include "members/playerregister.h"
#include "shell/maindatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// An empty main database, readied by playerregister::prepare, whose temporary directory removes
// the file when it is destroyed.
struct Fresh {
    QTemporaryDir dir;
    Database db;
    // dir is declared before db, so it exists when create runs, and db is destroyed before the
    // directory is removed.
    Fresh() : db(create(dir.filePath(QStringLiteral("Rodeo.MDB")))) {}
    static Database create(const QString& path)
    {
        maindatabase::create(path);
        Database db = maindatabase::open(path);
        playerregister::prepare(db);
        return db;
    }
};

// The roster file, written once per size.
QString roster(QTemporaryDir& dir, int rows)
{
    // Named by its row count. The function returns an empty path if the file cannot be opened.
    const QString path = dir.filePath(QStringLiteral("roster%1.csv").arg(rows));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("Last Name,First Name,USCF ID,Rating,School,Team,Grade,Address 1,Address 2,City,"
               "State,Zip\n");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("Last%1,First%1,%1,%2,\"School %3, Inc\",Team,%4,%1 Main St,,"
                                  "Billings,MT,59101\n")
                       .arg(i)
                       .arg(1000 + i % 1000)
                       .arg(i % 50)
                       .arg(i % 13)
                       .toUtf8());
    return path;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ImportRoster(benchmark::State& state)
{
    const int rows = int(state.range(0));
    // The roster is written once per size, before the loop and outside timing.
    QTemporaryDir files;
    const QString path = roster(files, rows);
    for (auto _ : state) {
        state.PauseTiming();
        // Building the empty database is kept out of the timing.
        auto fresh = std::make_unique<Fresh>();
        state.ResumeTiming();
        {
            const playerimport::Plan plan = playerimport::planFile(fresh->db, path);
            playerimport::apply(fresh->db, plan);
            // Every row must become an addition; any refused row marks the run as failed.
            if (plan.additions.size() != rows)
                state.SkipWithError("rows refused");
        }
        state.PauseTiming();
        // Tearing down the database and its directory is not timed.
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ImportRoster)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RawInsert(benchmark::State& state)
{
    const int rows = int(state.range(0));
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
        for (int i = 1; i <= rows; ++i) {
            // These four values fill ?1 to ?4 of both statements.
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
BENCHMARK(BM_RawInsert)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
