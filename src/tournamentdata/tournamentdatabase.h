#pragma once

#include "platform/database.h"

#include <QString>
#include <vector>

// A tournament's own database: the table "Player Records" with one field set per round, and the
// section settings of that tournament. The statements on the players' rows are in playerrecords
// and roundrecords.
namespace tournamentdatabase {

inline QString playerTable()
{
    return QStringLiteral("Player Records");
}

// "TRnd" + round + suffix: round 3's colour field is TRnd3Color.
QString roundField(int round, const QString& suffix);
// The round field quoted for SQL text.
QString roundColumn(int round, const char* suffix);
// "TRnd" + round + "BoardIndex".
QString roundIndexName(int round);

// The nine fields kept for one round, in their order.
std::vector<FieldDef> roundFields(int round);
IndexDef roundIndex(int round);

// The player fields, round 1's field set and the five indexes.
TableDef playerRecordsTable();

// Creates the database file with its table, round 1's field set, the indexes and the section
// settings' defaults, whole or not at all (over an unused file when `replace` is set). Throws
// DatabaseError (and leaves what was there) when it cannot.
void create(const QString& path, bool replace = false);

// Whether the file is empty or a database without tables: what a creation cut short leaves.
bool isEmpty(const QString& path);
// Whether the file holds no tournament yet: empty, or a tournament database without players that
// never went past round 1.
bool isUnused(const QString& path);

// Opens a tournament database. Throws DatabaseError naming the file when it is missing, is no
// database or lacks the player table.
Database open(const QString& path);

// The most rounds a tournament can play.
inline constexpr int kMaxRounds = 99;

// The highest starting rank a file may hold.
inline constexpr int kMaxRank = 1'000'000;

// Checks every number of the file that indexes anything (boards up to the player count, starting
// and opponent ranks up to kMaxRank, rounds up to kMaxRounds).
// Throws DatabaseError saying the file is damaged, and where, when one is out of bounds.
void checkNumbers(Database& db);

// The refusal of a damaged file, naming it and what is wrong.
DatabaseError damaged(const Database& db, const QString& what);

// Whether round N's field set exists.
bool hasRound(Database& db, int round);
// How many rounds, from round 1 on, have their field sets (one read of the column list).
int roundsWithFields(Database& db);
// The round fields of rounds 1 to n, each round's `suffixes` in order, quoted, each preceded by
// ", ": to follow the other columns of a SELECT, so a printout reads its rounds in one query.
QString roundColumns(int rounds, const QStringList& suffixes);

// Whether the player of the Player Records row has a round paired or played (a colour, a bye
// included, in any round's fields, or a round behind him).
bool pairedOrPlayed(Database& db, qint64 row);
// Whether any player of the section has a round paired or played.
bool sectionPairedOrPlayed(Database& db, int section);

// Adds round N's nine fields and its index, then counts the round in "Rounds". Does nothing and
// returns false when the round's fields exist already.
bool addRound(Database& db, int round);

} // namespace tournamentdatabase

// The section settings of one tournament: named text values kept in its database, names compared
// without regard to case. Flags are "True"/"False"; a value never written reads as empty text,
// which is false for a flag and 0 for a number.
class SectionSettings {
public:
    explicit SectionSettings(Database& db) : db_(db) {}

    QString read(const QString& name);
    void write(const QString& name, const QString& text);

    bool flag(const QString& name);
    void setFlag(const QString& name, bool on);
    int number(const QString& name);

    // "Section" + section + suffix: section 2's rating value is "Section2 Rating Value".
    static QString sectionValue(int section, const QString& suffix);

    // The values a new tournament starts with, in the order they are written.
    static QList<QPair<QString, QString>> defaults();
    void writeDefaults();

    static QString tableName() { return QStringLiteral("Section Settings"); }
    static TableDef table();

private:
    bool hasTable();

    Database& db_;
};
