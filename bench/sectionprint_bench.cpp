// What grows with the day at the section screen. The standings and the section summary of a
// 120-player section after seven rounds, each against reading the same rows with one query; the
// last result of a round (the result, the finished round and that section's lists read again)
// against an ordinary result, in a day of 500 players in seven sections.
#include "platform/scriptedprompter.h"
#include "platform/services.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"
#include "tournamentsetup.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSectionSize = 120;
constexpr int kRounds = 7;
constexpr int kDayPlayers = 500;
constexpr int kSections = 7;
constexpr auto kFormat = DisplayFormat::ByRatingAndGrade;

// Pairs and starts the section's round; its active games.
QStringList startRound(Database& db, int section, BoardTables& boards, RandomSource& random)
{
    ScriptedPrompter prompter;
    sectionpairing::pair(db, section, false, random);
    return roundplay::startRound(db, section, prompter, boards, kFormat).activeGames;
}

void post(Database& db, int section, const QString& entry, const BoardTables& boards,
          RandomSource& random)
{
    const roundplay::GameLookup game = roundplay::findGame(db, section, entry, boards);
    if (game.game)
        roundplay::postResult(db, *game.game, GameResult(int(random.next() * 3)), kFormat);
}

struct Day {
    QTemporaryDir dir;
    QString printPath;
    QString dayPath;
    BoardTables boards;
    // Found while still active: once posted, a game is no longer found by its entry, and the
    // benchmarks post theirs again on every run.
    roundplay::Game lastGame;     // of section 1, whose other games are posted
    roundplay::Game ordinaryGame; // of section 2, whose games are all active

    Day()
    {
        printPath = dir.filePath(QStringLiteral("T010127.MDB"));
        dayPath = dir.filePath(QStringLiteral("T020127.MDB"));
        playSevenRounds();
        playIntoTheDay();
    }

    // One section of 120 players through seven rounds.
    void playSevenRounds()
    {
        tournamentdatabase::create(printPath);
        Database db = tournamentdatabase::open(printPath);
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        tournamentsetup::addCheckedInPlayers(db, kSectionSize);
        BoardTables own;
        placement::positionPlayers(db, placement::Mode::Complete,
                                   tournamentsetup::sectionsByRating(1), kFormat, own);
        SeededRandom random(7);
        for (int round = 1; round <= kRounds; ++round) {
            for (const QString& entry : startRound(db, 1, own, random))
                post(db, 1, entry, own, random);
            if (round < kRounds)
                roundplay::nextRound(db, 1);
        }
    }

    // 500 players in seven sections, each in round 3; section 1 has one game left to post.
    void playIntoTheDay()
    {
        tournamentdatabase::create(dayPath);
        Database db = tournamentdatabase::open(dayPath);
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        tournamentsetup::addCheckedInPlayers(db, kDayPlayers);
        SectionSettings settings(db);
        for (int s = 2; s <= kSections; ++s)
            sectionstate::writeAdded(settings, s);
        placement::positionPlayers(db, placement::Mode::Complete,
                                   tournamentsetup::sectionsByRating(kSections), kFormat, boards);
        SeededRandom random(11);
        for (int s = 1; s <= kSections; ++s) {
            for (int round = 1; round <= 2; ++round) {
                for (const QString& entry : startRound(db, s, boards, random))
                    post(db, s, entry, boards, random);
                roundplay::nextRound(db, s);
            }
            QStringList active = startRound(db, s, boards, random);
            if (s == 1) {
                lastGame = roundplay::findGame(db, s, active.takeLast(), boards).game.value();
                for (const QString& entry : active)
                    post(db, s, entry, boards, random);
            } else if (s == 2) {
                ordinaryGame = roundplay::findGame(db, s, active.first(), boards).game.value();
            }
        }
    }
};

Day& day()
{
    static Day d;
    return d;
}

} // namespace

static void BM_Standings120After7(benchmark::State& state)
{
    Database db = tournamentdatabase::open(day().printPath);
    for (auto _ : state) {
        const std::vector<standings::Entry> entries =
            standings::rank(standings::sectionPlayers(db, 1));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_Standings120After7)->Unit(benchmark::kMicrosecond);

static void BM_Summary120After7(benchmark::State& state)
{
    Database db = tournamentdatabase::open(day().printPath);
    for (auto _ : state) {
        const tournamentprint::SummaryData data = tournamentprint::summaryData(db, 1);
        benchmark::DoNotOptimize(data.players.data());
    }
}
BENCHMARK(BM_Summary120After7)->Unit(benchmark::kMicrosecond);

// The rows both printouts read: the players and their seven rounds' fields, in one query.
static void BM_ReadSectionRowsOneQuery(benchmark::State& state)
{
    Database db = tournamentdatabase::open(day().printPath);
    const QString sql =
        QStringLiteral("SELECT TStartingRank, TPlayerLastName, TPlayerFirstName, TPlayerRating, "
                       "TGrade, TPlayerUSCFID, TSchool, TTotalScore, TCurrentRound%1 FROM "
                       "\"Player Records\" WHERE TSection = 1 AND TStartingRank >= 1 ORDER BY "
                       "TStartingRank")
            .arg(tournamentdatabase::roundColumns(kRounds, {QStringLiteral("Color"),
                                                            QStringLiteral("OpponentRank"),
                                                            QStringLiteral("TotalScore")}));
    for (auto _ : state) {
        Statement st = db.prepare(sql);
        double sum = 0;
        while (st.step()) {
            sum += st.real(7);
            for (int c = 9; c < st.columnCount(); ++c)
                benchmark::DoNotOptimize(st.text(c));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadSectionRowsOneQuery)->Unit(benchmark::kMicrosecond);

// A result while other games of the round are still being played.
static void BM_OrdinaryResult(benchmark::State& state)
{
    Database db = tournamentdatabase::open(day().dayPath);
    for (auto _ : state) {
        const roundplay::PostOutcome out =
            roundplay::postResult(db, day().ordinaryGame, GameResult::Draw, kFormat);
        if (!out.error.isEmpty() || out.roundFinished)
            state.SkipWithError("not an ordinary result");
    }
}
BENCHMARK(BM_OrdinaryResult)->Unit(benchmark::kMicrosecond);

// The last result of section 1's round: the round finishes, and the screen reads that section's
// lists again (the other six stay as they are).
static void BM_LastResultOfARound(benchmark::State& state)
{
    Database db = tournamentdatabase::open(day().dayPath);
    BoardTables& boards = day().boards;
    for (auto _ : state) {
        const roundplay::PostOutcome out =
            roundplay::postResult(db, day().lastGame, GameResult::Draw, kFormat);
        if (!out.error.isEmpty() || !out.roundFinished)
            state.SkipWithError("the round did not finish");
        const placement::SectionList list = placement::sectionList(db, 1, kFormat, boards);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(BM_LastResultOfARound)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
