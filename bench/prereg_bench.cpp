// Pre-registration at the size of a large scholastic championship: 5,000 members, 2,500 of them
// registered. Opening the window with its lists filled and painted, and closing it, against
// reading both tables with one query each; registering 1,000 selected members at once, against
// inserting the same rows in one transaction; checking in 1,000 paid players at once, against the
// same insert. Run with QT_QPA_PLATFORM=offscreen when there is no display.
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/checkinlists.h"
#include "tournaments/prereg.h"
#include "tournaments/preregistration.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 5000;
constexpr int kRegistered = 2500;
constexpr int kToRegister = 1000;

QString lastName(int i)
{
    // Zero-padded to five digits, so text order matches number order: for i = 42 the result is
    // Player00042.
    return QStringLiteral("Player%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The program directory: the register, a tournament with every other member registered, and
// that tournament file kept as it is so each run of a move starts from it.
struct Club {
    QTemporaryDir dir;
    QString mainPath;
    QString tournamentPath;
    QString pristinePath;

    Club()
    {
        mainPath = dir.filePath(QStringLiteral("Rodeo.MDB"));
        pristinePath = dir.filePath(QStringLiteral("pristine.MDB"));
        tournamentPath = dir.filePath(QStringLiteral("T120526.MDB"));
        maindatabase::create(mainPath);
        Database main = maindatabase::open(mainPath);
        tournamentdatabase::create(pristinePath);
        Database tournament = tournamentdatabase::open(pristinePath);
        // One transaction on each database, both committed after the loop.
        Transaction a(main);
        Transaction b(tournament);
        Statement member = main.prepare(QStringLiteral(
            "INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, Rating, School, Team, "
            "Grade) VALUES (?1, ?2, ?3, ?4, 'Lincoln High School', 'Blue', '9')"));
        Statement player = tournament.prepare(QStringLiteral(
            "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
            "TFeePaid) VALUES (?1, ?2, ?3, ?4)"));
        // Every member goes into the register. Only odd i are registered in the tournament: i % 4
        // == 1 (1, 5, 9, …) are paid and i % 4 == 3 are not, so 1,250 of the 2,500 have paid.
        for (int i = 0; i < kMembers; ++i) {
            const QVariantList values = {lastName(i), QStringLiteral("Pat"),
                                         QString::number(12000000 + i), 1000 + i % 1500};
            member.reset();
            member.bindAll(values);
            member.run();
            if (i % 2 == 1) {
                player.reset();
                player.bindAll({values[0], values[1], values[2],
                                i % 4 == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
                player.run();
            }
        }
        a.commit();
        b.commit();
    }
    // The remove comes first because QFile::copy does not overwrite an existing file.
    void freshTournament()
    {
        QFile::remove(tournamentPath);
        QFile::copy(pristinePath, tournamentPath);
    }
};

// A function-local static, built once on first use and shared by every benchmark here.
Club& club()
{
    static Club c;
    return c;
}

// Whether a list has been painted since the watch began: the event loop paints a new window.
struct PaintWatch : QObject {
    bool painted = false;
    explicit PaintWatch(QAbstractItemView* list) { list->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets every event, paint included, go on to the list.
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Rows 0 to count − 1.
QList<int> firstRows(int count)
{
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(i);
    return rows;
}

} // namespace

// From the menu choice until the filled lists are painted, and closing the window again.
static void openAndClose(benchmark::State& state, const QString& folder, const QString& mainPath,
                         const QString& tournamentPath)
{
    // The context is built once and reused by every opening.
    AppContext ctx;
    ctx.prompter = std::make_unique<ScriptedPrompter>();
    ctx.settings = std::make_unique<SettingsStore>(folder + QStringLiteral("/Rodeo.ini"));
    ctx.state.mainDatabasePath = mainPath;
    ctx.state.tournament.databasePath = tournamentPath;
    for (auto _ : state) {
        PreReg* window = PreReg::open(ctx, nullptr);
        PaintWatch watch(window->findChild<QAbstractItemView*>(QStringLiteral("List1")));
        // The event loop is spun until the list's first paint, so filling and painting are both
        // inside the iteration.
        while (!watch.painted)
            QCoreApplication::processEvents();
        window->close();
        // Pending deferred deletions are carried out now, inside the iteration, so they do not
        // pile up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

static void BM_OpenPreReg(benchmark::State& state)
{
    // Starts from the pristine tournament file.
    club().freshTournament();
    openAndClose(state, club().dir.path(), club().mainPath, club().tournamentPath);
}
BENCHMARK(BM_OpenPreReg)->Unit(benchmark::kMillisecond);

// The window's own part: the same over an empty register and tournament.
static void BM_OpenPreRegEmpty(benchmark::State& state)
{
    // Empty databases, created once, outside timing.
    QTemporaryDir dir;
    const QString mainPath = dir.filePath(QStringLiteral("Rodeo.MDB"));
    const QString tournamentPath = dir.filePath(QStringLiteral("T120526.MDB"));
    maindatabase::create(mainPath);
    tournamentdatabase::create(tournamentPath);
    openAndClose(state, dir.path(), mainPath, tournamentPath);
}
BENCHMARK(BM_OpenPreRegEmpty)->Unit(benchmark::kMillisecond);

// The lists alone, without the window.
static void BM_LoadLists(benchmark::State& state)
{
    club().freshTournament();
    for (auto _ : state) {
        // Each iteration builds and loads the lists anew.
        PreRegistration lists(club().mainPath, club().tournamentPath);
        lists.load();
    }
}
BENCHMARK(BM_LoadLists)->Unit(benchmark::kMillisecond);

static void BM_ReadBothTables(benchmark::State& state)
{
    club().freshTournament();
    for (auto _ : state) {
        // Opening both databases is counted.
        Database main = maindatabase::open(club().mainPath);
        Database tournament = tournamentdatabase::open(club().tournamentPath);
        QStringList texts;
        Statement members = main.prepare(QStringLiteral(
            "SELECT rowid, \"Last Name\", \"First Name\", USCFID FROM Players ORDER BY rowid"));
        while (members.step())
            texts.append(members.text(1) + members.text(2) + members.text(3));
        Statement players = tournament.prepare(
            QStringLiteral("SELECT rowid, TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
                           "TFeePaid FROM \"Player Records\" ORDER BY rowid"));
        while (players.step())
            texts.append(players.text(1) + players.text(2) + players.text(3));
        benchmark::DoNotOptimize(texts.size());
    }
}
BENCHMARK(BM_ReadBothTables)->Unit(benchmark::kMillisecond);

static void BM_Register1000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The fresh copy and the loading of the lists are not timed; only registering is.
        club().freshTournament();
        PreRegistration lists(club().mainPath, club().tournamentPath);
        lists.load();
        state.ResumeTiming();
        // Selects the first 1,000 rows of the list; the count returned must equal kToRegister.
        if (lists.registerMembers(firstRows(kToRegister), true,
                                  PreRegistration::Registration::Full) != kToRegister)
            state.SkipWithError("not all registered");
    }
}
BENCHMARK(BM_Register1000)->Unit(benchmark::kMillisecond);

// The same rows written straight, with the values at hand.
static void BM_Insert1000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        club().freshTournament();
        Database tournament = tournamentdatabase::open(club().tournamentPath);
        state.ResumeTiming();
        Transaction tx(tournament);
        Statement insert = tournament.prepare(QStringLiteral(
            "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
            "TPlayerRating, TSchool, TTeam, TGrade, TTotalScore, TStartingRank, TCurrentRound, "
            "TSection, TFeePaid) VALUES (?1, ?2, ?3, ?4, 'LHS - Lincoln High School', 'Blue', 9, "
            "0, 0, 0, 0, 'Y')"));
        for (int i = 0; i < kToRegister; ++i) {
            insert.reset();
            // Even-numbered members, the ones not registered in the pristine file. For i = 3 this
            // binds Player00006, USCF ID 12000006 and rating 1006.
            insert.bindAll({lastName(2 * i), QStringLiteral("Pat"),
                            QString::number(12000000 + 2 * i), 1000 + (2 * i) % 1500});
            insert.run();
        }
        tx.commit();
    }
}
BENCHMARK(BM_Insert1000)->Unit(benchmark::kMillisecond);

static void BM_CheckIn1000(benchmark::State& state)
{
    ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        club().freshTournament();
        CheckInLists lists(club().mainPath, club().tournamentPath, 25);
        lists.load();
        // The first 1,000 players of the list who have paid: no question is asked.
        QList<int> paid;
        {
            // The extra connection lives in this block, so it is closed before timing resumes.
            Database tournament = tournamentdatabase::open(club().tournamentPath);
            Statement fee = tournament.prepare(
                QStringLiteral("SELECT TFeePaid FROM \"Player Records\" WHERE rowid = ?1"));
            const QList<PreRegEntry>& left = lists.list(CheckInLists::List::Registered);
            for (int i = 0; i < left.size() && paid.size() < kToRegister; ++i) {
                fee.reset();
                fee.bind(1, left[i].recordKey);
                // Only players whose fee is Y are picked, and paid keeps their positions in the
                // list rather than their rowids.
                if (fee.step() && fee.text(0) == QLatin1String("Y"))
                    paid.append(i);
            }
        }
        state.ResumeTiming();
        // The run fails if fewer than kToRegister are checked in or if any message was shown.
        if (lists.checkIn(paid, prompter) != kToRegister || !prompter.messages().isEmpty())
            state.SkipWithError("not all checked in");
    }
}
BENCHMARK(BM_CheckIn1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A QApplication, because the window and its lists are widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
