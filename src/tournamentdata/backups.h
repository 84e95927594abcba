#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class Database;
class Prompter;

// Copies of a tournament's database kept before each step that changes a round (pairing,
// starting, the next round), so that a step taken by mistake can be undone. They live in a
// folder beside the database named after it ("T120526.MDB.backups"); the newest kKept stay.
namespace backups {

inline constexpr int kKept = 20;

enum class Occasion { Pairing, StartRound, NextRound, Restore };

struct Backup {
    QString path;
    int number = 0; // counts up with every copy of the database, so the newest has the highest
    QDateTime taken;
    Occasion occasion = Occasion::Pairing;
    int section = 0; // 0 for the copy kept before a restore
    int round = 0;

    // "Round 2 of section 1, before pairing"; "Before a restore".
    QString what() const;
    // what() and the time: "Round 2 of section 1, before pairing - 14 Dec 2026 20:15:02".
    QString description() const;
};

// The folder of a database's copies.
QString folderFor(const QString& databasePath);

// Copies the database as committed into its folder, under a name that says when, what and which
// round; then drops the oldest copies beyond kKept. The copy is written under a temporary name
// and renamed into place, so a failure leaves no part of one. Throws DatabaseError saying what
// failed (the database itself is never changed). Not inside a transaction.
Backup keep(Database& db, Occasion occasion, int section, int round, const QDateTime& now);

// The copies of the database, newest first. Files of other names in the folder are left out.
std::vector<Backup> list(const QString& databasePath);

// "Put back the state of <description>? ..."
QString restoreQuestion(const Backup& backup);
inline QString restoreTitle()
{
    return QStringLiteral("Restore an Earlier State");
}

// Asks restoreQuestion (Yes/No, No the default); on Yes keeps a copy of the present state, then
// puts the copy's contents into the open database in one step. False when the operator said No.
// Throws DatabaseError when the copy cannot be read or is no tournament database, or the present
// state cannot be kept; the database is then as it was.
bool restore(Database& db, const Backup& backup, Prompter& prompter, const QDateTime& now);

} // namespace backups
