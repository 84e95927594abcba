#pragma once

#include "platform/database.h"
#include "tournamentdata/sectionstate.h"

#include <vector>

// What the tournament benchmarks start from: checked-in players of spread ratings, schools and
// grades, and sections split by rating.
namespace tournamentsetup {

// "Player00042": names that sort as the players were added.
inline QString playerName(int i)
{
    return QStringLiteral("Player%1").arg(i, 5, 10, QLatin1Char('0'));
}

inline int ratingOf(int i)
{
    return (i * 7919) % 2400;
}

// `count` players checked in and paid, none yet in a section, in one transaction.
inline void addCheckedInPlayers(Database& db, int count)
{
    Transaction tx(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TSchool, TGrade, "
        "TPlayerRating, TCheckedIn, TSection, TStartingRank, TCurrentRound, TTotalScore, "
        "TFeePaid, TStatus) VALUES (?1, 'Pat', ?2, ?3, ?4, 'Y', 0, 0, 0, 0, 'Y', ' ')"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        insert.bindAll({playerName(i), QStringLiteral("S%1 - School %1").arg(i % 40), 1 + i % 12,
                        ratingOf(i)});
        insert.run();
    }
    tx.commit();
}

// `count` sections split by rating, of about the same size.
inline std::vector<SectionCriteria> sectionsByRating(int count)
{
    std::vector<SectionCriteria> out;
    for (int k = 1; k < count; ++k)
        out.push_back({QStringLiteral(">"),
                       QString::number(2400 - k * 2400 / count),
                       QStringLiteral("<"),
                       {}});
    out.push_back({QStringLiteral("<"), QStringLiteral("9999"), QStringLiteral("<"), {}});
    return out;
}

} // namespace tournamentsetup
