// Adding one roper to a large event: the whole registration file is rewritten atomically and the
// roper's member record is brought up to date. Two floors, measured in the same run:
// BM_WriteSameBytes, the registration file alone (the same bytes through the same atomic write;
// goal: within 1.5 times), and BM_WriteSameBytesAndMember, the same bytes and then the new
// member's Ropers and Players rows inserted raw in one durable commit, which is all the work a
// new roper needs done.
#include "app/startup.h"
#include "events/eventdirectory.h"
#include "events/registrationfile.h"
#include "platform/scriptedprompter.h"
#include "platform/textfile.h"
#include "registration/registration.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An event of `count` ropers, as large team ropings have, in a program directory of its own.
struct LargeEvent {
    explicit LargeEvent(int count)
    {
        ctx.prompter = std::make_unique<ScriptedPrompter>();
        ctx.state.programDirectory = startup::programDirectory(dir.path());
        ctx.state.mainDatabasePath = ctx.state.pathOf(maindatabase::fileName());
        maindatabase::create(ctx.state.mainDatabasePath);
        CurrentEvent& event = ctx.state.event;
        eventdirectory::read(ctx.state.programDirectory, event);
        eventdirectory::createEvent(ctx.state.programDirectory, event, QStringLiteral("Big"));
        event.ropingNumber = 11;
        for (int i = 0; i < count; ++i) {
            RoperRecord r;
            r.firstName = QStringLiteral("FIRST%1").arg(i);
            r.lastName = QStringLiteral("LASTNAME%1").arg(i);
            r.rating = QString::number(1 + i % 9);
            r.position = i % 2 ? QStringLiteral("HEELER") : QStringLiteral("HEADER");
            r.entries = QStringLiteral("3");
            r.idType = QStringLiteral("USTRC");
            r.idNumber = QString::number(100000 + i);
            if (i % 4 < 2)
                r.pairTag = RoperRecord::makePairTag(1 + i / 4, 2);
            event.records.append(r.format());
        }
        base = event;
        registrationfile::write(ctx.state.pathOf(event.file), event);
        orgs = registration::Organisations::load(ctx.state.programDirectory);
    }

    QTemporaryDir dir;
    AppContext ctx;
    CurrentEvent base;
    registration::Organisations orgs;
};

registration::Entry newcomer(int i)
{
    registration::Entry e;
    e.roper.idType = QStringLiteral("USTRC");
    e.roper.idNumber = QString::number(900000 + i);
    e.roper.firstName = QStringLiteral("NEW");
    e.roper.lastName = QStringLiteral("ROPER%1").arg(i);
    e.roper.rating = QStringLiteral("4");
    e.roper.entries = QStringLiteral("2");
    return e;
}

// The lines of the event with one roper more, as adding him writes them.
QStringList linesWithNewcomer(const LargeEvent& ev)
{
    QStringList lines{registrationfile::headerLine(ev.base)};
    lines.append(ev.base.records);
    lines.append(QStringLiteral("NEW;;ROPER0;4;HEADER;2; USTRC; 900000"));
    return lines;
}

} // namespace

static void BM_AddRoper(benchmark::State& state)
{
    LargeEvent ev(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ev.ctx.state.event = ev.base;
        state.ResumeTiming();
        const registration::Result r = registration::addEntry(ev.ctx, newcomer(i++), ev.orgs);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AddRoper)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A member already on file with the same names: the member table needs no write.
static void BM_AddKnownRoper(benchmark::State& state)
{
    LargeEvent ev(static_cast<int>(state.range(0)));
    registration::updateMember(ev.ctx.state.mainDatabasePath, newcomer(0).roper);
    for (auto _ : state) {
        state.PauseTiming();
        ev.ctx.state.event = ev.base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(registration::addEntry(ev.ctx, newcomer(0), ev.orgs));
    }
}
BENCHMARK(BM_AddKnownRoper)->Arg(4000)->Unit(benchmark::kMillisecond);

// The file floor: the same lines written once, whole and atomically.
static void BM_WriteSameBytes(benchmark::State& state)
{
    LargeEvent ev(static_cast<int>(state.range(0)));
    const QStringList lines = linesWithNewcomer(ev);
    const QString path = ev.ctx.state.pathOf(QStringLiteral("R$TR999.DAT"));
    for (auto _ : state)
        benchmark::DoNotOptimize(textfile::writeLines(path, lines));
}
BENCHMARK(BM_WriteSameBytes)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The file-and-member floor: the same lines, then the member's two rows in one commit over a
// connection already open.
static void BM_WriteSameBytesAndMember(benchmark::State& state)
{
    LargeEvent ev(static_cast<int>(state.range(0)));
    const QStringList lines = linesWithNewcomer(ev);
    const QString path = ev.ctx.state.pathOf(QStringLiteral("R$TR999.DAT"));
    Database db = maindatabase::open(ev.ctx.state.mainDatabasePath);
    Statement roper = db.prepare(QStringLiteral(
        "INSERT INTO Ropers (\"ID Type\", \"ID Number\", \"First Name\", \"Middle Name\", "
        "\"Last Name\", Rating) VALUES ('USTRC', ?1, 'NEW', '', ?2, 4)"));
    Statement player = db.prepare(QStringLiteral(
        "INSERT INTO Players (\"Member Key\", \"First Name\", \"Last Name\", Rating) "
        "VALUES (?1, 'NEW', ?2, 4)"));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(textfile::writeLines(path, lines));
        const registration::Entry e = newcomer(i++);
        Transaction tx(db);
        roper.reset();
        roper.bindAll({e.roper.idNumber, e.roper.lastName});
        roper.run();
        player.reset();
        player.bindAll({db.lastInsertRowId(), e.roper.lastName});
        player.run();
        tx.commit();
    }
}
BENCHMARK(BM_WriteSameBytesAndMember)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

// The registration file's share alone (no member database to write).
static void BM_AddRoperFileOnly(benchmark::State& state)
{
    LargeEvent ev(static_cast<int>(state.range(0)));
    ev.ctx.state.mainDatabasePath = ev.ctx.state.pathOf(QStringLiteral("missing.MDB"));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ev.ctx.state.event = ev.base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(registration::addEntry(ev.ctx, newcomer(i++), ev.orgs));
    }
}
BENCHMARK(BM_AddRoperFileOnly)->Arg(4000)->Unit(benchmark::kMillisecond);

// The member record's share alone: one durable commit.
static void BM_MemberUpdate(benchmark::State& state)
{
    LargeEvent ev(0);
    int i = 0;
    for (auto _ : state)
        registration::updateMember(ev.ctx.state.mainDatabasePath, newcomer(i++).roper);
}
BENCHMARK(BM_MemberUpdate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
