/*
 * Sets up TournamentOffice: it starts a program, fills the schedule, adds member-register players
 * through SQL, and drives the Central Office to open the schedule and the forms reached from it.
 */
#include "support/tournamentoffice.h"

#include "app/centraloffice.h"
#include "shell/maindatabase.h"
#include "support/windowtest.h"
#include "tournaments/schedule.h"
#include "tournaments/tournamentstore.h"

TournamentOffice::TournamentOffice(const QList<TournamentRecord>& schedule)
{
    // startUp must come first so the main database exists before the store writes the schedule
    // into it. Each record is stamped with the fixed clock's time.
    p.startUp();
    p.state().eventKinds = QStringLiteral("NNNNNNNN");
    TournamentStore store(p.state().mainDatabasePath);
    for (const TournamentRecord& r : schedule)
        store.add(r, p.clock().now());
}

TournamentOffice::~TournamentOffice()
{
    // The other windows are closed and deleted here, before the members `office` and then `p` are
    // destroyed in reverse order.
    closeWindowsBut(office.get());
}

void TournamentOffice::addPlayers(const QStringList& columns, const QList<QVariantList>& rows)
{
    QStringList names;
    QStringList places;
    for (const QString& column : columns) {
        // Column names are double-quoted so that names with blanks work. Each row binds to the
        // placeholders in column order, so every row needs one value per column.
        names << QLatin1Char('"') + column + QLatin1Char('"');
        places << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("INSERT INTO Players (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
    Database db = maindatabase::open(p.state().mainDatabasePath);
    for (const QVariantList& row : rows)
        db.exec(insert, row);
}

void TournamentOffice::showOffice()
{
    office = std::make_unique<CentralOffice>(p.ctx);
    office->show();
}

Schedule* TournamentOffice::openSchedule()
{
    click(office.get(), "Command3D2");
    return qobject_cast<Schedule*>(window("Schedule"));
}

QWidget* TournamentOffice::openForFirstTournament(const char* menu, const char* form)
{
    Schedule* schedule = openSchedule();
    schedule->selectRow(1);
    trigger(schedule, menu);
    return window(form);
}
