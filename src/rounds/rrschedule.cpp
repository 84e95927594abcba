/*
 * Builds and reads the round-robin schedule file. write creates a database with a directory table
 * and one schedule table for each player count from kSmallest to kLargest. The directory table
 * gives each count's schedule table name, and each schedule table is filled from berger with one
 * row per player per round. ScheduleFile opens such a file read-only, finds the table for a count
 * and looks up single seats. Any database error while reading is rethrown as one message calling
 * the file damaged.
 */
#include "rounds/rrschedule.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace rrschedule {

namespace {

QString white()
{
    return QStringLiteral("W");
}

QString black()
{
    return QStringLiteral("B");
}

QString directoryName()
{
    return QStringLiteral("Tables");
}

// Each game becomes two seats, one from each player's side, so every player has a row in every
// round.
void addGame(std::vector<Seat>& seats, int round, int whitePlayer, int blackPlayer)
{
    seats.push_back({round, whitePlayer, white(), blackPlayer, black()});
    seats.push_back({round, blackPlayer, black(), whitePlayer, white()});
}

// All tables are created and filled in one transaction.
void writeSchedules(Database& db)
{
    Transaction tx(db);
    db.createTable(directoryTable());
    for (int size = kSmallest; size <= kLargest; ++size) {
        const QString table = tableName(size);
        db.exec(QStringLiteral("INSERT INTO \"Tables\" (Players, TableName) VALUES (?1, ?2)"),
                {size, table});
        db.createTable(scheduleTable(table));
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO %1 (Round, Player, PlayerColor, Opponent, OpponentColor) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)")
                .arg(Database::quoted(table)));
        // An odd size is scheduled for one more player, who stands for the bye: size 5 gets a
        // six-player table of five rounds.
        for (const Seat& s : berger(scheduledPlayers(size))) {
            insert.reset();
            insert.bindAll({s.round, s.player, s.playerColor, s.opponent, s.opponentColor}).run();
        }
    }
    tx.commit();
}

} // namespace

// Rounds an odd count up to even: 5 and 6 both give 6.
int scheduledPlayers(int size)
{
    return size + size % 2;
}

int rounds(int size)
{
    return scheduledPlayers(size) - 1;
}

// Two digits, zero-padded: size 5 gives Schedule05.
QString tableName(int size)
{
    return QStringLiteral("Schedule%1").arg(size, 2, 10, QLatin1Char('0'));
}

// The Berger tables: the last player stays put while the others turn. Players a and b below
// the last meet in the round where a + b = round + 1 (mod players - 1); the lower of them has
// White when the two numbers differ by an odd amount. The last player meets the one whose
// double is round + 1 (mod players - 1), with Black in odd rounds and White in even ones.
std::vector<Seat> berger(int players)
{
    std::vector<Seat> seats;
    // With an even player count, turning is odd and 2 has an inverse mod turning, so exactly one a
    // meets the last player each round.
    const int turning = players - 1;
    // Keeps the remainder in 0 to turning - 1 for any sign of v.
    const auto residue = [turning](int v) { return ((v % turning) + turning) % turning; };
    for (int round = 1; round <= turning; ++round) {
        for (int a = 1; a <= turning; ++a) {
            // With four players, round 1: 2a ≡ 2 (mod 3) gives a = 1, White against 4, and 2 + 3 ≡
            // 2 gives 2 White against 3. Round 2: a = 3 meets 4, who has White, and 1 + 2 ≡ 0
            // gives 1 White against 2.
            if (residue(2 * a) == residue(round + 1)) {
                if (round % 2 == 1)
                    addGame(seats, round, a, players);
                else
                    addGame(seats, round, players, a);
            }
            for (int b = a + 1; b <= turning; ++b) {
                if (residue(a + b) != residue(round + 1))
                    continue;
                if ((b - a) % 2 == 1)
                    addGame(seats, round, a, b);
                else
                    addGame(seats, round, b, a);
            }
        }
    }
    // Rows come out ordered by round, then player, the order in which they are inserted.
    std::sort(seats.begin(), seats.end(), [](const Seat& x, const Seat& y) {
        return std::pair(x.round, x.player) < std::pair(y.round, y.player);
    });
    return seats;
}

TableDef directoryTable()
{
    TableDef t;
    t.name = directoryName();
    t.fields = {{QStringLiteral("Players"), FieldDef::Type::Integer, 0},
                {QStringLiteral("TableName"), FieldDef::Type::Text, 30}};
    t.indexes = {{QStringLiteral("Default"), {{QStringLiteral("Players"), false}}, true}};
    return t;
}

TableDef scheduleTable(const QString& name)
{
    const auto up = [](const char* field) { return IndexDef::Part{QLatin1String(field), false}; };
    TableDef t;
    t.name = name;
    t.fields = {{QStringLiteral("Round"), FieldDef::Type::Integer, 0},
                {QStringLiteral("Player"), FieldDef::Type::Integer, 0},
                {QStringLiteral("PlayerColor"), FieldDef::Type::Text, 1},
                {QStringLiteral("Opponent"), FieldDef::Type::Integer, 0},
                {QStringLiteral("OpponentColor"), FieldDef::Type::Text, 1}};
    // Default covers round and player, the fields seat looks up; Bye covers round and opponent,
    // those seatAgainst looks up.
    t.indexes = {{QStringLiteral("Default"), {up("Round"), up("Player")}, true},
                 {QStringLiteral("Bye"), {up("Round"), up("Opponent")}, false}};
    return t;
}

void write(const QString& path)
{
    // Built beside the old file and renamed over it, so a failed run leaves what was there.
    Database::createFile(path, writeSchedules, true);
}

// ---- ScheduleFile -------------------------------------------------------------------------

ScheduleFile::ScheduleFile(const QString& path) : path_(path), db_(path, Database::Mode::ReadOnly)
{
    // A file that cannot be queried counts as damaged, like one without the directory table.
    bool usable = false;
    try {
        usable = db_.hasTable(directoryName());
    } catch (const DatabaseError&) {
    }
    if (!usable)
        damaged();
}

void ScheduleFile::damaged() const
{
    throw DatabaseError(
        QStringLiteral("The round-robin schedule file \"%1\" is damaged and cannot be used.")
            .arg(path_));
}

// An empty name means the file lists no table for that count, while a listed table that is missing
// counts as damaged. damaged always throws, so no path falls out of the catch.
QString ScheduleFile::tableFor(int size)
{
    try {
        const QString table =
            db_.scalar(QStringLiteral("SELECT TableName FROM \"Tables\" WHERE Players = ?1"),
                       {size})
                .toString();
        if (!table.isEmpty() && !db_.hasTable(table))
            damaged();
        return table;
    } catch (const DatabaseError&) {
        damaged();
    }
}

// True when the table holds at least one seat of the round.
bool ScheduleFile::hasRound(const QString& table, int round)
{
    try {
        return db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Round = ?1")
                              .arg(Database::quoted(table)),
                          {round})
                   .toLongLong() > 0;
    } catch (const DatabaseError&) {
        damaged();
    }
}

std::optional<Seat> ScheduleFile::seat(const QString& table, int round, int player)
{
    return find(table, QStringLiteral("Player"), round, player);
}

std::optional<Seat> ScheduleFile::seatAgainst(const QString& table, int round, int opponent)
{
    return find(table, QStringLiteral("Opponent"), round, opponent);
}

// Only the first matching row is read, and no row gives nothing rather than an error. Colours are
// trimmed and upper-cased, so " w" matches "W" in the caller's checks.
std::optional<Seat> ScheduleFile::find(const QString& table, const QString& field, int round,
                                       int number)
{
    try {
        Statement st = db_.prepare(
            QStringLiteral("SELECT Round, Player, PlayerColor, Opponent, OpponentColor FROM %1 "
                           "WHERE Round = ?1 AND %2 = ?2")
                .arg(Database::quoted(table), Database::quoted(field)));
        st.bindAll({round, number});
        if (!st.step())
            return std::nullopt;
        return Seat{int(st.integer(0)), int(st.integer(1)), st.text(2).trimmed().toUpper(),
                    int(st.integer(3)), st.text(4).trimmed().toUpper()};
    } catch (const DatabaseError&) {
        damaged();
    }
}

} // namespace rrschedule
