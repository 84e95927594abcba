#pragma once

#include "platform/database.h"

#include <QString>
#include <QVariant>
#include <optional>

// Every statement on a player's row of "Player Records" outside the round fields: registration,
// check-in, placement and attendance. Readers hand back the statement prepared and bound, its
// columns in the order each one names; the caller steps through it. A change run row after row
// is handed back prepared, its values to bind in the order it names, so it is prepared once.
namespace playerrecords {

// ---- Registration and check-in -----------------------------------------------------------

// What the registered list shows beside the names.
enum class Mark { FeePaid, CheckedIn };

// Every row in entry order: rowid, last name, first name, USCF ID, the mark.
Statement registered(Database& db, Mark mark);
// Every row by names and rowid: last name, first name, USCF ID, fee paid, checked in.
Statement byName(Database& db);

// A member's registration: full brings his school, team and grade and places him in no section.
// Values: last name, first name, USCF ID, rating, school, team, grade, fee paid ("Y"/"N").
Statement prepareRegistration(Database& db, bool full);

// A walk-in registered at check-in, fee not paid; returns his row.
struct WalkIn {
    QVariant lastName, firstName, uscfId, rating, school, team, grade;
};
qint64 registerWalkIn(Database& db, const WalkIn& player);

// Values: row.
Statement prepareUnregistering(Database& db);
// Values: fee mark ("Y"/"N"), row.
Statement prepareFeeMarking(Database& db);

// The check-in writes run on the register's connection with the tournament attached as
// `schema`, so that a player checked in and the fee charged commit together.
// Values: row. Checks in a player whose fee is paid.
Statement preparePaidCheckIn(Database& db, const QString& schema);
bool isRegistered(Database& db, const QString& schema, qint64 row);
void checkInPaying(Database& db, const QString& schema, qint64 row);
void checkIn(Database& db, const QString& schema, qint64 row);
// Values: row.
Statement prepareCheckOut(Database& db);

// The player's section, 0 when none or when the row is gone.
int sectionOf(Database& db, qint64 row);

struct Placing {
    int section = 0;
    QVariant rating;
};
std::optional<Placing> placingOf(Database& db, qint64 row);

// The member's names, ID and rating written over the registered player's.
void rename(Database& db, qint64 row, const QVariant& lastName, const QVariant& firstName,
            const QVariant& uscfId, const QVariant& rating);
// Back out of every section with no score, rank or round: to be positioned anew.
void unplace(Database& db, qint64 row);

// ---- Placement ---------------------------------------------------------------------------

// Every row by rating, names and rowid: rowid, rating, grade, checked in.
Statement byRating(Database& db);
// Values: section, starting rank, row. Also resets the score and round 1's result.
Statement preparePlacing(Database& db);
// A player whose section was never written is one not placed.
void zeroMissingSections(Database& db);
// The section lists, every row or with `only` set that section's, by score, rating, names and
// rowid: rowid, last name, first name, rating, grade, section, current round, checked in,
// score, withdrawn round (0 without `withdrawals`, the file having no such field).
Statement placementList(Database& db, bool withdrawals, int only);

// ---- Sections ----------------------------------------------------------------------------

// The ranked players of the section by rank: rowid, rank, last name, first name, rating, school.
Statement rankedPlayers(Database& db, int section);

// Every row of the table, placed or not.
qint64 playerCount(Database& db);
int sectionSize(Database& db, int section);
// The most players of any of sections 1 to 7.
int largestSection(Database& db);
// Whether any record, checked in or not, is in none of sections 1 to 7: the screen's non-placed
// count.
bool anyUnplaced(Database& db);
// Takes every player out of the section; returns how many.
int emptySection(Database& db, int section);
// The next starting rank free at the end of the section.
int nextRank(Database& db, int section);

// ---- Attendance --------------------------------------------------------------------------
// The withdrawal and absence fields are added to older files on first use; `fields` says whether
// the file has them.

// The fields the file's table has, as stored.
QStringList fieldNames(Database& db);
void addField(Database& db, const FieldDef& field);

// section, withdrawn round, absent rounds (both null without `fields`).
Statement attendanceOf(Database& db, qint64 row, bool fields);
// Every player of the section: starting rank, withdrawn round, absent rounds.
Statement sectionAttendance(Database& db, int section);
// Null `withdrawnFrom` when not withdrawn.
void writeAttendance(Database& db, qint64 row, const QVariant& withdrawnFrom,
                     const QString& absences);
// A new start of the tournament: nobody withdrawn, no byes asked for.
void clearAttendance(Database& db);
// section, checked in, rating, grade.
Statement entryOf(Database& db, qint64 row);
// A late entry's place: section, rank, rounds behind him and the points he is given for them.
void enterLate(Database& db, qint64 row, int section, int rank, int currentRound, double score);

} // namespace playerrecords
