#pragma once

#include "platform/database.h"
#include "shell/state/tournamentrecord.h"
#include "support/testdir.h"

// A schedule entry at the Civic Hall in Dayton: 10:00, a fee of 50 cents.
TournamentRecord tournament(const QString& name, const QString& date);

// A started program: its main database holds the member register and the schedule.
struct MemberRegister {
    TestProgram program;

    MemberRegister();
    QString path() const { return program.state().mainDatabasePath; }
    Database db() const;
    // Every row the query gives, its columns joined by '|'.
    QStringList joinedRows(const QString& select) const;
};
