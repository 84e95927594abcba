// Sections at the size of a large scholastic championship. "Position Players" for 5,000
// checked-in players in seven sections, against updating the same fields of every row in one
// transaction; pairing round 5 of a section of 60, 250, 500 and 1,000 players with its writes,
// by "Swiss" and by "Swiss (score groups first)", against writing the same round fields of 500
// players straight in one transaction.
#include "platform/scriptedprompter.h"
#include "platform/services.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentsetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// The number of players the positioning benchmarks work on.
constexpr int kCheckedIn = 5000;
// The section size BM_WriteRound5Raw writes and the default size for freshRound5.
constexpr int kSectionSize = 500;
// Four rounds are played, so the round paired next, and checked in BM_PairRound5, is 5.
constexpr int kRoundsPlayed = 4;

// Six criteria use ">" with the bounds 2000 down to 500, and a seventh uses "<" 501, giving seven
// sections.
std::vector<SectionCriteria> sevenSections()
{
    std::vector<SectionCriteria> out;
    for (const char* bound : {"2000", "1700", "1400", "1100", "800", "500"})
        out.push_back({QStringLiteral(">"), QLatin1String(bound), QStringLiteral("<"), {}});
    out.push_back({QStringLiteral("<"), QStringLiteral("501"), QStringLiteral("<"), {}});
    return out;
}

// A section of `size` players after four rounds with drawn results, ready to pair round 5.
void playFourRounds(const QString& path, int size)
{
    tournamentdatabase::create(path);
    Database db = tournamentdatabase::open(path);
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    tournamentsetup::addCheckedInPlayers(db, size);
    BoardTables boards;
    // A single criterion with rating value 9999; the rounds below pair and play section 1.
    std::vector<SectionCriteria> one(1);
    one[0].ratingValue = QStringLiteral("9999");
    placement::positionPlayers(db, placement::Mode::Complete, one, DisplayFormat::ByRatingAndGrade,
                               boards);
    // A fixed seed, so the drawn results and the pristine file come out the same on each run of
    // the program.
    SeededRandom random(7);
    ScriptedPrompter prompter;
    // Each round pairs, starts, posts a result for every active game, and then advances, in that
    // order.
    for (int round = 1; round <= kRoundsPlayed; ++round) {
        sectionpairing::pair(db, 1, true, random);
        const roundplay::StartOutcome started =
            roundplay::startRound(db, 1, prompter, boards, DisplayFormat::ByRatingAndGrade);
        for (const QString& entry : started.activeGames) {
            const roundplay::GameLookup game = roundplay::findGame(db, 1, entry, boards);
            // int(random.next() * 3) picks the GameResult value.
            roundplay::postResult(db, *game.game, GameResult(int(random.next() * 3)),
                                  DisplayFormat::ByRatingAndGrade);
        }
        roundplay::nextRound(db, 1);
    }
}

struct Championship {
    QTemporaryDir dir;
    QString positionPath;
    QString round5Path;
    // The file after four rounds for each section size. Each one is made on first request and kept
    // for the rest of the run.
    std::map<int, QString> pristineRound5; // by section size

    Championship()
    {
        // Holds kCheckedIn players; the positioning benchmarks open it and rewrite it in place.
        positionPath = dir.filePath(QStringLiteral("T010127.MDB"));
        tournamentdatabase::create(positionPath);
        Database db = tournamentdatabase::open(positionPath);
        tournamentsetup::addCheckedInPlayers(db, kCheckedIn);
        // The working copy that freshRound5 replaces before each pairing or raw write.
        round5Path = dir.filePath(QStringLiteral("T020127.MDB"));
    }

    // The first call for a size plays four rounds, which is slow, and caches the file. Every call
    // then copies the cached file over round5Path. The remove comes first because QFile::copy does
    // not overwrite an existing file.
    void freshRound5(int size = kSectionSize)
    {
        auto pristine = pristineRound5.find(size);
        if (pristine == pristineRound5.end()) {
            const QString path = dir.filePath(QStringLiteral("pristine%1.MDB").arg(size));
            playFourRounds(path, size);
            pristine = pristineRound5.emplace(size, path).first;
        }
        QFile::remove(round5Path);
        QFile::copy(pristine->second, round5Path);
    }
};

// A function-local static, built on first use and shared by every benchmark in the file.
Championship& championship()
{
    static Championship c;
    return c;
}

} // namespace

static void BM_PositionPlayers(benchmark::State& state)
{
    // Opened once, outside the loop; each iteration positions the same players again, and
    // sevenSections() is rebuilt inside the timed loop.
    Database db = tournamentdatabase::open(championship().positionPath);
    BoardTables boards;
    for (auto _ : state) {
        const placement::SectionLists lists =
            placement::positionPlayers(db, placement::Mode::Complete, sevenSections(),
                                       DisplayFormat::ByRatingAndGrade, boards);
        benchmark::DoNotOptimize(lists.records);
    }
}
BENCHMARK(BM_PositionPlayers)->Unit(benchmark::kMillisecond);

// The fields positioning writes, with the values at hand.
static void BM_UpdateEveryRow(benchmark::State& state)
{
    Database db = tournamentdatabase::open(championship().positionPath);
    std::vector<qint64> rows;
    // The rowids are collected before timing starts.
    Statement read = db.prepare(QStringLiteral("SELECT rowid FROM \"Player Records\""));
    while (read.step())
        rows.push_back(read.integer(0));
    for (auto _ : state) {
        Transaction tx(db);
        // Preparing the statement is part of the timed work.
        Statement update = db.prepare(QStringLiteral(
            "UPDATE \"Player Records\" SET TSection = ?1, TTotalScore = 0, TStatus = ' ', "
            "TRnd1TotalScore = 0, TRnd1Status = ' ', TRnd1WorkArea = ' ', TStartingRank = ?2, "
            "TColorDue = '' WHERE rowid = ?3"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            update.reset();
            // Seven sections in turn. For i = 0 this writes section 1, rank 1; for i = 8 it writes
            // section 2, rank 2.
            update.bindAll({static_cast<int>(1 + i % 7), static_cast<int>(1 + i / 7), rows[i]});
            update.run();
        }
        tx.commit();
    }
}
BENCHMARK(BM_UpdateEveryRow)->Unit(benchmark::kMillisecond);

// Arguments: the method (0 "Swiss", 1 "Swiss (score groups first)") and the section's size.
static void BM_PairRound5(benchmark::State& state)
{
    // The second flag is set by the first argument, so 1 selects score groups first.
    const sectionpairing::Choice choice{true, state.range(0) == 1, false};
    const int size = static_cast<int>(state.range(1));
    // Called once before the loop, so the four-round setup for this size happens outside the timed
    // loop entirely.
    championship().freshRound5(size);
    // Seeded once, outside the loop, so later iterations keep drawing from the same sequence
    // rather than repeating its start.
    SeededRandom random(11);
    for (auto _ : state) {
        state.PauseTiming();
        championship().freshRound5(size);
        state.ResumeTiming();
        // Opening the database is inside the timed part.
        Database db = tournamentdatabase::open(championship().round5Path);
        const sectionpairing::Outcome out = sectionpairing::pair(db, 1, choice, random);
        if (!out.ok() || out.result.round != kRoundsPlayed + 1)
            state.SkipWithError("round 5 not paired");
    }
}
// All four sizes under both methods: eight runs.
BENCHMARK(BM_PairRound5)
    ->ArgNames({"scoreGroupsFirst", "players"})
    ->ArgsProduct({{0, 1}, {60, 250, 500, 1000}})
    ->Unit(benchmark::kMillisecond);

// The round fields a pairing writes, straight into each record in one transaction.
static void BM_WriteRound5Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Uses the default size of 500, which matches kSectionSize in the loop below.
        championship().freshRound5();
        state.ResumeTiming();
        Database db = tournamentdatabase::open(championship().round5Path);
        Transaction tx(db);
        Statement update = db.prepare(QStringLiteral(
            "UPDATE \"Player Records\" SET TRnd5OpponentLastName = ?1, TRnd5OpponentFirstName = "
            "'Pat', TRnd5OpponentRank = ?2, TRnd5OpponentRating = ?3, TRnd5Color = ?4, "
            "TRnd5Board = ?5 WHERE rowid = ?6"));
        for (int i = 0; i < kSectionSize; ++i) {
            update.reset();
            // Partners are i and i ^ 1 (0 with 1, 2 with 3). For i = 4 this writes opponent
            // playerName(5), rank 6, colour W and board 3 into rowid 5.
            update.bindAll({tournamentsetup::playerName(i ^ 1), (i ^ 1) + 1, 1500,
                            i % 2 ? QStringLiteral("B") : QStringLiteral("W"), i / 2 + 1, i + 1});
            update.run();
        }
        tx.commit();
    }
}
BENCHMARK(BM_WriteRound5Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A QCoreApplication is enough here because nothing is drawn.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
