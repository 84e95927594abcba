/*
 * Builds the SQL for a player's own row of the player table, outside the per-round fields. Readers
 * come back prepared with their parameter already bound, for the caller to step; changes made row
 * after row come back prepared with numbered placeholders, so one statement serves a whole run;
 * single changes run at once through exec. Rows are addressed by rowid, sections by TSection and
 * ranks by TStartingRank. The check-in writes build the table name from table() behind a schema
 * prefix so they reach an attached database; the rest name the table in fixed text.
 */
#include "tournamentdata/playerrecords.h"

#include "tournamentdata/tournamentdatabase.h"

namespace playerrecords {
namespace {

// The table's name quoted, for the statements whose text is built.
const QString& table()
{
    // Quoted once, on first use, and reused by every statement built from it.
    static const QString quoted = Database::quoted(tournamentdatabase::playerTable());
    return quoted;
}

// The table in an attached database.
QString tableIn(const QString& schema)
{
    // The schema name and the quoted table name joined by a dot, so the statement works on the
    // attached database rather than the connection's main one.
    return schema + u'.' + table();
}

Statement bound(Statement st, const QVariant& value)
{
    // Binds the first placeholder and hands the statement on; used by readers whose only parameter
    // is ?1.
    st.bind(1, value);
    return st;
}

} // namespace

// ---- Registration and check-in -----------------------------------------------------------

Statement registered(Database& db, Mark mark)
{
    // The two texts differ only in the fifth column, so the caller reads the mark at the same
    // place either way.
    return db.prepare(mark == Mark::FeePaid
                          ? QStringLiteral("SELECT rowid, TPlayerLastName, TPlayerFirstName, "
                                           "TPlayerUSCFID, TFeePaid FROM \"Player Records\" "
                                           "ORDER BY rowid")
                          : QStringLiteral("SELECT rowid, TPlayerLastName, TPlayerFirstName, "
                                           "TPlayerUSCFID, TCheckedIn FROM \"Player Records\" "
                                           "ORDER BY rowid"));
}

Statement byName(Database& db)
{
    // rowid as the last key keeps players with the same names in a steady order.
    return db.prepare(QStringLiteral("SELECT TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
                                     "TFeePaid, TCheckedIn FROM \"Player Records\" ORDER BY "
                                     "TPlayerLastName, TPlayerFirstName, rowid"));
}

Statement prepareRegistration(Database& db, bool full)
{
    // Both texts number the fee ?8, so the caller binds the same eight values to either; the short
    // form simply leaves ?5 to ?7 unused. Only the full form writes round and section as 0.
    return db.prepare(
        full ? QStringLiteral(
                   "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, "
                   "TPlayerUSCFID, TPlayerRating, TSchool, TTeam, TGrade, TTotalScore, "
                   "TStartingRank, TCurrentRound, TSection, TFeePaid) VALUES (?1, ?2, ?3, ?4, "
                   "?5, ?6, ?7, 0, 0, 0, 0, ?8)")
             : QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, "
                              "TPlayerUSCFID, TPlayerRating, TTotalScore, TStartingRank, "
                              "TFeePaid) VALUES (?1, ?2, ?3, ?4, 0, 0, ?8)"));
}

qint64 registerWalkIn(Database& db, const WalkIn& p)
{
    // A walk-in gets score and rank 0 and fee 'N'; his section and check-in are not written here.
    db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, "
                           "TPlayerUSCFID, TPlayerRating, TSchool, TTeam, TGrade, TTotalScore, "
                           "TStartingRank, TFeePaid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, "
                           "'N')"),
            {p.lastName, p.firstName, p.uscfId, p.rating, p.school, p.team, p.grade});
    // Read straight after the insert on the same connection, so it is this player's row.
    return db.lastInsertRowId();
}

Statement prepareUnregistering(Database& db)
{
    // A rowid that is no longer there deletes nothing and raises no error.
    return db.prepare(QStringLiteral("DELETE FROM \"Player Records\" WHERE rowid = ?1"));
}

Statement prepareFeeMarking(Database& db)
{
    return db.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET TFeePaid = ?1 WHERE rowid = ?2"));
}

Statement preparePaidCheckIn(Database& db, const QString& schema)
{
    // trim lets a padded fee mark still count as paid; a row whose fee is not paid is left
    // unchanged, without error.
    return db.prepare(QStringLiteral("UPDATE %1 SET TCheckedIn = 'Y' WHERE rowid = ?1 AND "
                                     "trim(TFeePaid) = 'Y'")
                          .arg(tableIn(schema)));
}

bool isRegistered(Database& db, const QString& schema, qint64 row)
{
    // A row found yields 1; none yields a null value, which reads as not registered.
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?1").arg(tableIn(schema)),
                      {row})
                .isNull();
}

void checkInPaying(Database& db, const QString& schema, qint64 row)
{
    // One statement sets both marks, so fee and check-in change together or not at all.
    db.exec(QStringLiteral("UPDATE %1 SET TFeePaid = 'Y', TCheckedIn = 'Y' WHERE rowid = ?1")
                .arg(tableIn(schema)),
            {row});
}

void checkIn(Database& db, const QString& schema, qint64 row)
{
    db.exec(QStringLiteral("UPDATE %1 SET TCheckedIn = 'Y' WHERE rowid = ?1").arg(tableIn(schema)),
            {row});
}

Statement prepareCheckOut(Database& db)
{
    return db.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET TCheckedIn = 'N' WHERE rowid = ?1"));
}

int sectionOf(Database& db, qint64 row)
{
    // COALESCE turns a NULL section into 0; a missing row gives a null value, which toInt also
    // makes 0.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(TSection, 0) FROM \"Player Records\" WHERE "
                               "rowid = ?1"),
                {row})
        .toInt();
}

std::optional<Placing> placingOf(Database& db, qint64 row)
{
    // The rating is kept as a QVariant, so a NULL rating stays null for the caller.
    Statement st = bound(db.prepare(QStringLiteral("SELECT COALESCE(TSection, 0), TPlayerRating "
                                                   "FROM \"Player Records\" WHERE rowid = ?1")),
                         row);
    // No row for the rowid: no placing rather than a placing in section 0.
    if (!st.step())
        return std::nullopt;
    return Placing{int(st.integer(0)), st.value(1)};
}

void rename(Database& db, qint64 row, const QVariant& lastName, const QVariant& firstName,
            const QVariant& uscfId, const QVariant& rating)
{
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TPlayerLastName = ?1, TPlayerFirstName "
                           "= ?2, TPlayerUSCFID = ?3, TPlayerRating = ?4 WHERE rowid = ?5"),
            {lastName, firstName, uscfId, rating, row});
}

void unplace(Database& db, qint64 row)
{
    // Only score, rank, round and section are reset; the per-round fields stay as they were.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = 0, TStartingRank = 0, "
                           "TCurrentRound = 0, TSection = 0 WHERE rowid = ?1"),
            {row});
}

// ---- Placement ---------------------------------------------------------------------------

Statement byRating(Database& db)
{
    // A NULL rating sorts as 0, below every rated player; names and rowid then break ties.
    return db.prepare(QStringLiteral("SELECT rowid, TPlayerRating, TGrade, TCheckedIn FROM "
                                     "\"Player Records\" ORDER BY COALESCE(TPlayerRating, 0) "
                                     "DESC, TPlayerLastName, TPlayerFirstName, rowid"));
}

Statement preparePlacing(Database& db)
{
    // Bound once per player of a placement run: ?1 section, ?2 rank, ?3 rowid. Round 1's total,
    // status and work area are blanked along with the score and colour due.
    return db.prepare(QStringLiteral(
        "UPDATE \"Player Records\" SET TSection = ?1, TTotalScore = 0, TStatus = ' ', "
        "TRnd1TotalScore = 0, TRnd1Status = ' ', TRnd1WorkArea = ' ', TStartingRank = ?2, "
        "TColorDue = '' WHERE rowid = ?3"));
}

void zeroMissingSections(Database& db)
{
    // TSection = ?1 never matches a NULL, so writing 0 lets the unplaced be found as section 0.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 0 WHERE TSection IS NULL"));
}

Statement placementList(Database& db, bool withdrawals, int only)
{
    // The record order of RatingIndex: score, rating, names (rowid keeps equal players steady).
    Statement st = db.prepare(
        QStringLiteral("SELECT rowid, TPlayerLastName, TPlayerFirstName, TPlayerRating, TGrade, "
                       "TSection, COALESCE(TCurrentRound, 0), TCheckedIn, "
                       "COALESCE(TTotalScore, 0), %1 FROM \"Player Records\"%2 ORDER BY "
                       "COALESCE(TTotalScore, 0) DESC, COALESCE(TPlayerRating, 0) DESC, "
                       "TPlayerLastName, TPlayerFirstName, rowid")
            .arg(withdrawals ? QStringLiteral("COALESCE(TWithdrawnRound, 0)") : QStringLiteral("0"),
                 only > 0 ? QStringLiteral(" WHERE TSection = ?1") : QString()));
    if (only > 0)
        st.bind(1, only);
    return st;
}

// ---- Sections ----------------------------------------------------------------------------

Statement rankedPlayers(Database& db, int section)
{
    // Rank 0 means not yet ranked, so such players are left out.
    return bound(db.prepare(QStringLiteral("SELECT rowid, TStartingRank, TPlayerLastName, "
                                           "TPlayerFirstName, TPlayerRating, TSchool FROM "
                                           "\"Player Records\" WHERE TSection = ?1 AND "
                                           "TStartingRank >= 1 ORDER BY TStartingRank")),
                 section);
}

int sectionSize(Database& db, int section)
{
    // Counts ranked and unranked players alike; a NULL section never equals ?1, so those rows are
    // not counted.
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE TSection = ?1"),
                {section})
        .toInt();
}

int largestSection(Database& db)
{
    // Sections of 5, 9 and 3 players give 9; with nobody in sections 1 to 7, MAX is NULL and
    // COALESCE makes it 0.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM "
                               "\"Player Records\" WHERE TSection BETWEEN 1 AND 7 "
                               "GROUP BY TSection)"))
        .toInt();
}

bool anyUnplaced(Database& db)
{
    // EXISTS yields 1 or 0, read as true or false; a NULL section counts as unplaced here.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Player Records\" WHERE "
                                    "TSection IS NULL OR TSection < 1 OR TSection > 7)"))
               .toInt() != 0;
}

int emptySection(Database& db, int section)
{
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 0 WHERE TSection = ?1"),
            {section});
    // changes() is read right after the update, before any other statement, so it counts only this
    // one; a section of 6 returns 6.
    return db.changes();
}

int nextRank(Database& db, int section)
{
    // An empty section gives NULL + 0 + 1 = 1; ranks 1, 2 and 5 give 6, so gaps are not filled.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(TStartingRank), 0) + 1 FROM "
                               "\"Player Records\" WHERE TSection = ?1"),
                {section})
        .toInt();
}

// ---- Attendance --------------------------------------------------------------------------

Statement attendanceOf(Database& db, qint64 row, bool fields)
{
    return bound(
        db.prepare(QStringLiteral("SELECT COALESCE(TSection, 0), %1 FROM \"Player Records\" WHERE "
                                  "rowid = ?1")
                       .arg(fields ? QStringLiteral("TWithdrawnRound, TAbsentRounds")
                                   : QStringLiteral("NULL, NULL"))),
        row);
}

Statement sectionAttendance(Database& db, int section)
{
    // No rank filter: unranked players of the section are listed as well.
    return bound(db.prepare(QStringLiteral("SELECT TStartingRank, TWithdrawnRound, TAbsentRounds "
                                           "FROM \"Player Records\" WHERE TSection = ?1")),
                 section);
}

void writeAttendance(Database& db, qint64 row, const QVariant& withdrawnFrom,
                     const QString& absences)
{
    // A null QVariant for withdrawnFrom binds as NULL, the mark of a player not withdrawn.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TWithdrawnRound = ?1, "
                           "TAbsentRounds = ?2 WHERE rowid = ?3"),
            {withdrawnFrom, absences, row});
}

void clearAttendance(Database& db)
{
    // No WHERE: every row of the table is cleared, placed or not.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TWithdrawnRound = NULL, "
                           "TAbsentRounds = ''"));
}

Statement entryOf(Database& db, qint64 row)
{
    return bound(db.prepare(QStringLiteral("SELECT COALESCE(TSection, 0), TCheckedIn, "
                                           "TPlayerRating, TGrade FROM \"Player Records\" WHERE "
                                           "rowid = ?1")),
                 row);
}

void enterLate(Database& db, qint64 row, int section, int rank, int currentRound, double score)
{
    // Status and colour due are blanked so the late entry is paired as new; score is the points
    // granted for the rounds he missed.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = ?1, TStartingRank = ?2, "
                           "TCurrentRound = ?3, TTotalScore = ?4, TStatus = ' ', "
                           "TColorDue = '' WHERE rowid = ?5"),
            {section, rank, currentRound, score, row});
}

qint64 playerCount(Database& db)
{
    // Counts the whole table, so unplaced rows are included.
    return db.count(tournamentdatabase::playerTable());
}

QStringList fieldNames(Database& db)
{
    return db.fieldNames(tournamentdatabase::playerTable());
}

void addField(Database& db, const FieldDef& field)
{
    db.addField(tournamentdatabase::playerTable(), field);
}

} // namespace playerrecords
