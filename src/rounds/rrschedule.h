#pragma once

#include "platform/database.h"

#include <QString>
#include <optional>
#include <vector>

// The round-robin schedule file "rndrobin.mdb": for each section size from 2 to 24 a complete
// single round robin after the Berger tables. Player numbers are starting ranks; an odd size is
// scheduled for one player more, and whoever meets that number has the bye.
namespace rrschedule {

constexpr int kSmallest = 2;
constexpr int kLargest = 24;

inline QString fileName()
{
    return QStringLiteral("rndrobin.mdb");
}
// The name messages give the file.
inline QString shownName()
{
    return QStringLiteral("RndRobin.MDB");
}

// The player numbers a size is scheduled for: the size, or one more when it is odd.
int scheduledPlayers(int size);
int rounds(int size);
// The schedule table of a size: "Schedule05".
QString tableName(int size);

// One row of a schedule table: in `round`, `player` plays `playerColor` ("W"/"B") against
// `opponent`, who plays `opponentColor`.
struct Seat {
    int round = 0;
    int player = 0;
    QString playerColor;
    int opponent = 0;
    QString opponentColor;
    bool operator==(const Seat&) const = default;
};

// The Berger table for an even number of players: two rows a game (one from each side), by
// round and then player.
std::vector<Seat> berger(int players);

// "Tables": one row a size, `Players` and `TableName`, index "Default" on the size.
TableDef directoryTable();
// A schedule table: `Round`, `Player`, `PlayerColor`, `Opponent`, `OpponentColor`; index
// "Default" on round and player, "Bye" on round and opponent.
TableDef scheduleTable(const QString& name);

// Writes the whole file for sizes 2 to 24. An existing file is replaced only by a complete new
// one. Throws DatabaseError.
void write(const QString& path);

// The file, opened read only. Every failure throws DatabaseError with a text naming the file.
class ScheduleFile {
public:
    explicit ScheduleFile(const QString& path);

    // The schedule table for a section of that many players; empty when the file has none.
    QString tableFor(int size);
    bool hasRound(const QString& table, int round);
    // The row of (round, player), by the index "Default".
    std::optional<Seat> seat(const QString& table, int round, int player);
    // The row of the round whose opponent is that number, by the index "Bye".
    std::optional<Seat> seatAgainst(const QString& table, int round, int opponent);

private:
    std::optional<Seat> find(const QString& table, const QString& field, int round, int number);
    [[noreturn]] void damaged() const;

    QString path_;
    Database db_;
};

} // namespace rrschedule
