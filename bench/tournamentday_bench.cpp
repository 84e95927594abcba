// The machine work of a 500-player scholastic day, driven through the core the way the windows
// drive it: pre-registering the members, checking them in, positioning seven sections, then seven
// rounds in each section (pair with the pairing screen's grid and check, the pairing list,
// start, the section screen's lists read again, every result posted with a durable commit, the
// section's lists after its last result, next round), and at the end each section's standings
// and summary. The files live on the disk of the build, synced as the program syncs them; the
// printouts go to a recording printer. One iteration is the whole day.
#include "platform/printer.h"
#include "platform/scriptedprompter.h"
#include "platform/services.h"
#include "rounds/pairingcheck.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "shell/maindatabase.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"
#include "tournaments/checkinlists.h"
#include "tournaments/preregistration.h"
#include "tournamentsetup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPlayers = 500;
constexpr int kSections = 7;
constexpr int kRounds = 7;
constexpr auto kFormat = DisplayFormat::ByRatingAndGrade;

std::vector<SectionCriteria> sections()
{
    return tournamentsetup::sectionsByRating(kSections);
}

// A fresh program directory beside the build (on its disk, so syncs cost what they cost) with
// the club's register.
struct Club {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/tournamentday-XXXXXX")};
    QString mainPath = dir.filePath(QStringLiteral("Rodeo.MDB"));
    QString dayPath = dir.filePath(QStringLiteral("T031427.MDB"));

    Club()
    {
        maindatabase::create(mainPath);
        Database main = maindatabase::open(mainPath);
        Transaction tx(main);
        Statement member = main.prepare(QStringLiteral(
            "INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, Rating, School, Team, "
            "Grade) VALUES (?1, 'Pat', ?2, ?3, ?4, 'Blue', ?5)"));
        for (int i = 0; i < kPlayers; ++i) {
            member.reset();
            member.bindAll({tournamentsetup::playerName(i), QString::number(12000000 + i),
                            tournamentsetup::ratingOf(i), QStringLiteral("School %1").arg(i % 40),
                            1 + i % 12});
            member.run();
        }
        tx.commit();
    }
};

QList<int> allRows(qsizetype count)
{
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(i);
    return rows;
}

struct Counts {
    int results = 0;
};

void preRegisterAndCheckIn(Club& club)
{
    QFile::remove(club.dayPath);
    tournamentdatabase::create(club.dayPath);
    {
        PreRegistration lists(club.mainPath, club.dayPath);
        lists.load();
        const int all = int(lists.list(PreRegistration::List::NonRegistered).size());
        lists.registerMembers(allRows(all), true, PreRegistration::Registration::Full);
    }
    CheckInLists lists(club.mainPath, club.dayPath, 25);
    lists.load();
    ScriptedPrompter prompter;
    lists.checkIn(allRows(lists.list(CheckInLists::List::Registered).size()), prompter);
}

void position(Database& db, BoardTables& boards)
{
    SectionSettings settings(db);
    for (int s = 2; s <= kSections; ++s)
        sectionstate::writeAdded(settings, s);
    Transaction t(db);
    placement::positionPlayers(db, placement::Mode::Complete, sections(), kFormat, boards);
    sectionstate::writePositioned(settings, kSections);
    t.commit();
}

// "Pair", the pairing screen's grid and check, and its printed list.
void pair(Database& db, int section, RandomSource& random)
{
    SectionSettings settings(db);
    pairingcheck::ReasonObserver observer;
    Transaction t(db);
    const int round = sectionpairing::roundOf(db, section);
    sectionpairing::pair(db, section, sectionpairing::Choice{true, false, false}, random,
                         &observer);
    sectionstate::writePaired(settings, section);
    t.commit();
    benchmark::DoNotOptimize(sectionpairing::gameRows(db, section, round));
    benchmark::DoNotOptimize(pairingcheck::check(db, section, round, observer.reasons()));
    RecordingPrinter printer;
    tournamentprint::printPairingList(printer, QStringLiteral("Section"), QDate(2027, 3, 14),
                                      tournamentprint::listedGames(db, section, round),
                                      tournamentprint::notPlaying(db, section, round));
}

void playRound(Database& db, int section, BoardTables& boards, RandomSource& random, Counts& counts)
{
    ScriptedPrompter prompter;
    const QStringList active =
        roundplay::startRound(db, section, prompter, boards, kFormat).activeGames;
    // The section screen reads every section's lists again after a start.
    placement::positionPlayers(db, placement::Mode::ListOnly, sections(), kFormat, boards);
    for (const QString& entry : active) {
        const roundplay::GameLookup game = roundplay::findGame(db, section, entry, boards);
        if (!game.game)
            continue;
        const roundplay::PostOutcome out =
            roundplay::postResult(db, *game.game, GameResult(int(random.next() * 3)), kFormat);
        ++counts.results;
        if (out.roundFinished)
            benchmark::DoNotOptimize(placement::sectionList(db, section, kFormat, boards));
    }
}

void printStandingsAndSummaries(Database& db)
{
    for (int s = 1; s <= kSections; ++s) {
        RecordingPrinter standingsPrinter;
        standings::print(standingsPrinter,
                         {QStringLiteral("Spring Scholastic"), QStringLiteral("Section"),
                          QDate(2027, 3, 14), QDate(2027, 3, 14)},
                         standings::rank(standings::sectionPlayers(db, s)));
        RecordingPrinter summaryPrinter;
        tournamentprint::printSummary(summaryPrinter, QStringLiteral("Spring Scholastic"),
                                      QDate(2027, 3, 14),
                                      tournamentprint::summaryData(db, s).players);
    }
}

} // namespace

static void BM_TournamentDay500(benchmark::State& state)
{
    Club club;
    Counts counts;
    for (auto _ : state) {
        counts = {};
        preRegisterAndCheckIn(club);
        Database db = tournamentdatabase::open(club.dayPath);
        BoardTables boards;
        SeededRandom random(11);
        position(db, boards);
        for (int round = 1; round <= kRounds; ++round) {
            for (int s = 1; s <= kSections; ++s) {
                pair(db, s, random);
                playRound(db, s, boards, random, counts);
                if (round < kRounds)
                    roundplay::nextRound(db, s);
            }
        }
        printStandingsAndSummaries(db);
    }
    state.counters["results"] = counts.results;
}
BENCHMARK(BM_TournamentDay500)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
