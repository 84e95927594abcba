#pragma once

#include "rounds/attendance.h"
#include "support/sectionfixture.h"

#include <map>
#include <tuple>
#include <vector>

// A played section with a requested bye, a withdrawal, a forfeit and pairing byes, written into a
// tournament database as round play leaves the records.
namespace crosstablefixture {

struct Game {
    int round;
    int board;
    int white;
    int black;
    double whitePoints; // black scores 1 - this
};

// Six players (rank n rated 2000 - 100n), three rounds:
//   round 1: 1 beats 2, 3 and 4 draw, 6 beats 5;
//   round 2: 1 asked for a bye (0.5), 4 withdrew so 3 wins his scheduled game by forfeit,
//            2 beats 5, 6 has the pairing's bye (scoring nothing);
//   round 3: 3 beats 1, 2 and 6 draw, 5 has the bye, 4 stays withdrawn.
// Scores 1.5, 1.5, 2.5, 0.5, 0, 1.5.
inline const std::vector<Game> kGames{
    {1, 1, 1, 2, 1.0}, {1, 2, 3, 4, 0.5}, {1, 3, 5, 6, 0.0}, {2, 1, 2, 5, 1.0},
    {2, 2, 3, 4, 1.0}, {3, 1, 1, 3, 0.0}, {3, 2, 2, 6, 0.5},
};
inline const std::map<int, int> kByes{{2, 6}, {3, 5}}; // round -> rank

inline QString points(double p)
{
    return QString::number(p, 'f', 1);
}

// Written as round play leaves the records.
inline void writeTournament(TournamentFixture& t)
{
    using tournamentdatabase::roundColumn;
    tournamentdatabase::addRound(t.db, 2);
    tournamentdatabase::addRound(t.db, 3);
    attendance::ensureFields(t.db);
    std::map<int, qint64> row;
    for (int rank = 1; rank <= 6; ++rank) {
        row[rank] = t.add(QStringLiteral("Player%1").arg(rank), QStringLiteral("Sam"),
                          2000 - 100 * rank, 5);
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 1, TStartingRank = ?1, "
                                 "TCurrentRound = 2, TPlayerUSCFID = ?2 WHERE rowid = ?3"),
                  {rank, QStringLiteral("1234567%1").arg(rank), row[rank]});
    }
    t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TAbsentRounds = '2R0.5' WHERE "
                             "TStartingRank = 1"));
    t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TWithdrawnRound = 2 WHERE "
                             "TStartingRank = 4"));
    std::map<int, double> total;
    for (int round = 1; round <= 3; ++round) {
        std::map<int, bool> played;
        for (const Game& g : kGames) {
            if (g.round != round)
                continue;
            const QString text = QStringLiteral("B%1 %2/%3;B%1 Player%4/Player%5")
                                     .arg(g.board, 2, 10, QLatin1Char('0'))
                                     .arg(points(g.whitePoints), points(1 - g.whitePoints))
                                     .arg(g.white)
                                     .arg(g.black);
            for (const auto& [me, them, colour, p] :
                 {std::tuple{g.white, g.black, "W", g.whitePoints},
                  std::tuple{g.black, g.white, "B", 1 - g.whitePoints}}) {
                // The withdrawn side of a forfeit scores nothing.
                const bool absent = me == 4 && round >= 2;
                total[me] += absent ? 0 : p;
                played[me] = true;
                t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = ?2, %3 = ?3, "
                                         "%4 = 'C', %5 = ?4, %6 = ?5, %7 = ?6, %8 = 'Sam' "
                                         "WHERE rowid = ?7")
                              .arg(roundColumn(round, "Color"), roundColumn(round, "OpponentRank"),
                                   roundColumn(round, "Board"), roundColumn(round, "Status"),
                                   roundColumn(round, "WorkArea"), roundColumn(round, "TotalScore"),
                                   roundColumn(round, "OpponentLastName"),
                                   roundColumn(round, "OpponentFirstName")),
                          {colour, them, g.board, text, total[me],
                           QStringLiteral("Player%1").arg(them), row[me]});
            }
        }
        const auto bye = kByes.find(round);
        if (bye != kByes.end()) {
            played[bye->second] = true;
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = '-' WHERE rowid = ?1")
                          .arg(roundColumn(round, "Color")),
                      {row[bye->second]});
        }
        for (int rank = 1; rank <= 6; ++rank) {
            if (played[rank])
                continue;
            total[rank] += rank == 1 && round == 2 ? 0.5 : 0;
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE rowid = ?2")
                          .arg(roundColumn(round, "TotalScore")),
                      {total[rank], row[rank]});
        }
    }
    for (const auto& [rank, score] : total)
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = ?1 WHERE rowid = ?2"),
                  {score, row[rank]});
}

} // namespace crosstablefixture
