/*
 * Builds four fault-injection scenarios, each a DatabaseWork of four callbacks. setUp prepares the
 * program's folder, run does the work the test may fail or kill, consistent judges what that run
 * left, and worksAfter repeats the work as after a restart. Each callback returns an explanation,
 * or an empty string when all is well. lostTournamentDatabase reuses tournamentDatabase: it
 * captures that scenario's setUp and worksAfter by value and adds steps around them. Prompter
 * answers are always queued before the call that asks, in the order the questions come.
 * databaseWork picks the builder for a Work value.
 */
#include "databasework.h"

#include "shell/maindatabase.h"
#include "shell/settings.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/checkinlists.h"
#include "tournaments/tournamentstore.h"
#include "tournaments/tournamentwork.h"

#include <QFileInfo>

namespace {

// Every scenario uses this one tournament file, so setUp, consistent and worksAfter all look at
// the same file. The record name set in lostTournamentDatabase is this file's stem.
QString tournamentPath(TestProgram& p)
{
    return p.path(QStringLiteral("T120526.MDB"));
}

// A program restarted over the same folder: a new settings store, leftovers cleared.
QString restart(TestProgram& p)
{
    p.ctx.settings.reset();
    // Returns startUp's explanation, empty on success. Only firstStart looks at it; the other
    // callers ignore it.
    return p.startUp();
}

DatabaseWork tournamentDatabase()
{
    // The scenario that creates the tournament database when Pre-Registration is prepared for a
    // freshly added tournament.
    DatabaseWork w;
    w.setUp = [](TestProgram& p) {
        p.startUp();
        TournamentStore store(p.state().mainDatabasePath);
        SelectedTournament& s = p.state().tournament;
        // Clears any earlier selection before the new record fills it, so no field from an earlier
        // selection is left behind.
        s.clear();
        s.row = 1;
        // The record is stamped with the program clock's time. Its id is what consistent and
        // worksAfter read the record back by.
        s.recordId =
            store.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"), p.clock().now());
        s.record = *store.record(s.recordId);
    };
    w.run = [](TestProgram& p) {
        // The result is ignored here; consistent and worksAfter judge the outcome instead.
        tournamentwork::prepare(tournamentwork::Work::PreRegistration, p.ctx);
    };
    w.consistent = [](TestProgram& p) -> QString {
        const QString name = TournamentStore(p.state().mainDatabasePath)
                                 .record(p.state().tournament.recordId)
                                 ->databaseName;
        // An empty name means the run stopped before a database was attached, which is allowed. A
        // name means the file must open. The name itself is not used as the path; tournamentPath
        // is.
        if (!name.isEmpty()) {
            try {
                tournamentdatabase::open(tournamentPath(p));
            } catch (const DatabaseError& e) {
                return QStringLiteral("the record names a database that cannot be used: ") +
                       e.message();
            }
        }
        return {};
    };
    w.worksAfter = [](TestProgram& p) -> QString {
        restart(p);
        using tournamentwork::Work;
        // All three kinds of work must prepare, in this order. With || the first failure stops the
        // chain, and the prompter's last message says why.
        if (!tournamentwork::prepare(Work::PreRegistration, p.ctx) ||
            !tournamentwork::prepare(Work::CheckIn, p.ctx) ||
            !tournamentwork::prepare(Work::Pairing, p.ctx))
            return QStringLiteral("the tournament cannot be worked: ") +
                   p.prompter().lastMessage().text;
        return {};
    };
    return w;
}

// A tournament whose record names a database that is gone: Pre-Reg, told Yes, starts an empty
// one. Cut short, the file is still missing or is whole; never a part.
DatabaseWork lostTournamentDatabase()
{
    DatabaseWork w = tournamentDatabase();
    // Keeps the base setUp so the new one can first select the tournament the same way.
    const auto select = w.setUp;
    w.setUp = [select](TestProgram& p) {
        select(p);
        // Points the record at the tournament file that setUp never created, so Pre-Registration
        // finds the database gone.
        TournamentStore(p.state().mainDatabasePath)
            .setDatabaseName(p.state().tournament.recordId, QStringLiteral("T120526"));
    };
    w.run = [](TestProgram& p) {
        p.prompter().queueAnswer(Prompter::Answer::Ok); // "Could NOT Be Found!"
        // Yes accepts the offer to start a new, empty database.
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        tournamentwork::prepare(tournamentwork::Work::PreRegistration, p.ctx);
    };
    w.consistent = [](TestProgram& p) -> QString {
        // A missing file is allowed. It is either never made or never committed.
        if (!QFileInfo::exists(tournamentPath(p)))
            return {};
        try {
            Database db = tournamentdatabase::open(tournamentPath(p));
            // A whole file has its section settings, with Sections read as "1". A file that opens
            // without them counts as half-built.
            if (SectionSettings(db).read(QStringLiteral("Sections")) != QLatin1String("1"))
                return QStringLiteral("the database was left without its section settings");
        } catch (const DatabaseError& e) {
            return QStringLiteral("a database that cannot be used was left: ") + e.message();
        }
        return {};
    };
    const auto works = w.worksAfter;
    w.worksAfter = [works](TestProgram& p) {
        p.prompter().clear(); // what a failed run left unasked
        // The two questions come only when the file is still missing. When a killed run already
        // left the whole file, no answers are queued.
        if (!QFileInfo::exists(tournamentPath(p))) {
            p.prompter().queueAnswer(Prompter::Answer::Ok);
            p.prompter().queueAnswer(Prompter::Answer::Yes);
        }
        return works(p);
    };
    return w;
}

// First start over an empty folder. setUp does nothing, so run's startUp meets no files at all.
DatabaseWork firstStart()
{
    DatabaseWork w;
    w.setUp = [](TestProgram&) {};
    w.run = [](TestProgram& p) { p.startUp(); };
    // Any state a killed first start leaves is acceptable. Only the restart in worksAfter must
    // succeed.
    w.consistent = [](TestProgram&) { return QString(); };
    w.worksAfter = [](TestProgram& p) -> QString {
        const QString problem = restart(p);
        if (!problem.isEmpty())
            return problem;
        Database db = maindatabase::open(p.state().mainDatabasePath);
        for (const char* table : {"Ropers", "Tournaments", "Players"}) {
            if (!db.hasTable(QLatin1String(table)))
                return QStringLiteral("no table ") + QLatin1String(table);
        }
        // After a successful start the settings must no longer read as a first start.
        if (settings::isFirstStart(*p.ctx.settings))
            return QStringLiteral("the first-run settings are missing");
        return {};
    };
    return w;
}

// Dan Cole, unpaid and owing nothing, plays on account beside a player who paid.
DatabaseWork onAccountCheckIn()
{
    DatabaseWork w;
    w.setUp = [](TestProgram& p) {
        p.startUp();
        tournamentdatabase::create(tournamentPath(p));
        Database main = maindatabase::open(p.state().mainDatabasePath);
        // The main database holds only this one player, so the unfiltered Fees Due queries below
        // read this row.
        main.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, "
                                 "\"Fees Due\") VALUES ('Cole', 'Dan', '31', 0)"));
        Database t = tournamentdatabase::open(tournamentPath(p));
        // Both players are registered and neither is checked in. Only Abel is marked paid.
        t.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, "
                              "TPlayerUSCFID, TFeePaid, TCheckedIn) VALUES ('Abel', 'Amy', '12', "
                              "'Y', 'N'), ('Cole', 'Dan', '31', 'N', 'N')"));
    };
    w.run = [](TestProgram& p) {
        // The consistent check expects Fees Due to be exactly this 25 once Cole is checked in.
        CheckInLists lists(p.state().mainDatabasePath, tournamentPath(p), 25);
        lists.load();
        p.prompter().queueAnswer(Prompter::Answer::No);
        // Rows 0 and 1 are both registered players, checked in together with one No answer queued.
        lists.checkIn({0, 1}, p.prompter());
    };
    w.consistent = [](TestProgram& p) -> QString {
        const double due = maindatabase::open(p.state().mainDatabasePath)
                               .scalar(QStringLiteral("SELECT \"Fees Due\" FROM Players"))
                               .toDouble();
        const QString in =
            tournamentdatabase::open(tournamentPath(p))
                .scalar(QStringLiteral("SELECT TCheckedIn FROM \"Player Records\" WHERE "
                                       "TPlayerLastName = 'Cole'"))
                .toString();
        // The check-in and the charge must land together. For example, a run killed after the
        // charge but before TCheckedIn leaves fees due 25 with "N", and that is reported.
        if ((in == QLatin1String("Y")) != (due == 25.0))
            return QStringLiteral("checked in \"%1\" with fees due %2").arg(in).arg(due);
        return {};
    };
    w.worksAfter = [](TestProgram& p) -> QString {
        restart(p);
        CheckInLists lists(p.state().mainDatabasePath, tournamentPath(p), 25);
        lists.load();
        const auto registered = lists.list(CheckInLists::List::Registered);
        QList<int> rows;
        // Selects every registered row, so players already checked in by an earlier run are not
        // counted twice.
        for (int i = 0; i < registered.size(); ++i)
            rows.append(i);
        p.prompter().queueAnswer(Prompter::Answer::No);
        lists.checkIn(rows, p.prompter());
        if (lists.list(CheckInLists::List::CheckedIn).size() != 2)
            return QStringLiteral("not everyone could be checked in");
        const double due = maindatabase::open(p.state().mainDatabasePath)
                               .scalar(QStringLiteral("SELECT \"Fees Due\" FROM Players"))
                               .toDouble();
        // A total of 25 shows the player was charged once, not again on the repeat.
        return due == 25.0 ? QString() : QStringLiteral("charged %1 in all").arg(due);
    };
    return w;
}

} // namespace

// Maps each Work value to the scenario that builds it.
DatabaseWork databaseWork(Work work)
{
    switch (work) {
    case Work::TournamentDatabase:
        return tournamentDatabase();
    case Work::LostTournamentDatabase:
        return lostTournamentDatabase();
    case Work::FirstStart:
        return firstStart();
    case Work::OnAccountCheckIn:
        return onAccountCheckIn();
    }
    // Reached only for a value outside the enumeration. It returns a DatabaseWork whose callbacks
    // are all empty.
    return {};
}
