#pragma once

#include "members/memberrecord.h"
#include "members/playerregister.h"
#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Bringing a roster or rating list kept as a spreadsheet (CSV with a header row) into the member
// register: first a plan of what would be added, updated and refused, then one transaction.
namespace playerimport {

// Splits CSV text into records of fields: commas between fields, fields in double quotes may hold
// commas, line breaks and doubled quotes; CR LF, LF or CR end a record. Blank lines are skipped.
QList<QStringList> parseCsv(const QString& text);
// Decodes the bytes of a file (UTF-8, with or without a byte order mark, else Windows-1252).
QString decodeFile(const QByteArray& bytes);

// One data row as it will be written.
struct ImportRow {
    int line = 0;      // row of the file, the header row being 1
    qint64 member = 0; // the Ropers row it updates; 0 for a new member
    qint64 player = 0; // for a new member: a Players row without a member that becomes his
    MemberRecord record;
    playerregister::TournamentFields fields;
};

struct Refusal {
    int line = 0;
    QString name; // as the row gives it
    QString reason;
};

struct Plan {
    QString error; // why the file cannot be read; nothing else is set then
    QList<ImportRow> additions;
    QList<ImportRow> updates;
    QList<Refusal> refused;
};

// What importing the CSV text would do to the register in db.
Plan plan(Database& db, const QString& text);
// The same for a file; the error names the file when it cannot be read.
Plan planFile(Database& db, const QString& path);

// Writes the additions and updates in one transaction, Ropers and Players rows together. Throws
// DatabaseError with nothing written when any row fails.
void apply(Database& db, const Plan& plan);

// Lines for the confirmation: "Add: ...", "Update: ...", "Refused (row N): ... - reason".
QStringList summary(const Plan& plan);

} // namespace playerimport
