/*
 * Builds the SQL that reads and writes the per-round fields of the player table, naming each
 * round's column through roundColumn or roundColumns. Readers come back bound for the caller to
 * step; changes made row by row come back prepared with numbered placeholders, while whole-section
 * changes run at once. A round's colour column holds 'W' for White, '-' for a bye and is blank
 * when unpaired, and its status runs ' ' to 'A' when started to 'C' when a result is posted.
 * TCurrentRound counts rounds finished, so a game of round r belongs to players whose
 * TCurrentRound is r - 1 until advanceRound moves the section on.
 */
#include "tournamentdata/roundrecords.h"

#include "tournamentdata/tournamentdatabase.h"

using tournamentdatabase::roundColumn;

namespace roundrecords {

// ---- Reading a section's round -----------------------------------------------------------

Statement sectionRound(Database& db, int section, int round, const RoundRead& how)
{
    // The score a player brought into this round: the previous round's total, else the overall
    // total, else 0. For round 3 it reads round 2's total column; round 1 always starts from 0.
    const QString before = round > 1 ? QStringLiteral("COALESCE(%1, TTotalScore, 0)")
                                           .arg(roundColumn(round - 1, "TotalScore"))
                                     : QStringLiteral("0");
    // These eight come after the nine fixed columns, so they sit at places 9 to 16, the score
    // before at 16.
    QString fields =
        QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8")
            .arg(roundColumn(round, "Color"), roundColumn(round, "Board"),
                 roundColumn(round, "OpponentLastName"), roundColumn(round, "OpponentFirstName"),
                 roundColumn(round, "OpponentRank"), roundColumn(round, "OpponentRating"),
                 roundColumn(round, "Status"), before);
    if (how.earlier) {
        // A colour and an opponent rank for each earlier round, from place 17 on; for round 3,
        // places 17 and 18 are round 1's and 19 and 20 round 2's.
        for (int k = 1; k < round; ++k)
            fields += QStringLiteral(", %1, %2")
                          .arg(roundColumn(k, "Color"), roundColumn(k, "OpponentRank"));
    }
    // pairingOrder sorts by score descending, rank breaking ties; otherwise by rank alone.
    // rankedOnly leaves out rank-0 players.
    Statement st = db.prepare(
        QStringLiteral("SELECT rowid, TStartingRank, TPlayerLastName, TPlayerFirstName, TSchool, "
                       "TPlayerRating, COALESCE(TTotalScore, 0), TColorDue, TStatus, %1 "
                       "FROM \"Player Records\" WHERE TSection = ?1%2 ORDER BY %3")
            .arg(fields, how.rankedOnly ? QStringLiteral(" AND TStartingRank >= 1") : QString(),
                 how.pairingOrder ? QStringLiteral("COALESCE(TTotalScore, 0) DESC, TStartingRank")
                                  : QStringLiteral("TStartingRank")));
    st.bind(1, section);
    return st;
}

Statement boardGames(Database& db, int section, int round)
{
    // Only the White player's row is read, so each game of the round comes back once, ordered by
    // board; TRIM lets a padded 'W' match.
    Statement st = db.prepare(
        QStringLiteral("SELECT %1, TPlayerLastName, TPlayerFirstName, TStartingRank, %2, %3, %4, "
                       "%5, %6 FROM \"Player Records\" WHERE TSection = ?1 AND TRIM(%7) = 'W' "
                       "ORDER BY %1, TStartingRank")
            .arg(roundColumn(round, "Board"), roundColumn(round, "OpponentLastName"),
                 roundColumn(round, "OpponentFirstName"), roundColumn(round, "OpponentRank"),
                 roundColumn(round, "Status"), roundColumn(round, "WorkArea"),
                 roundColumn(round, "Color")));
    st.bind(1, section);
    return st;
}

Statement everyRound(Database& db, int section, int rounds, bool games)
{
    // Three fields per round for scores and two more when games are wanted; the lists are built
    // once.
    static const QStringList scoreFields{QStringLiteral("Color"), QStringLiteral("OpponentRank"),
                                         QStringLiteral("TotalScore")};
    static const QStringList gameFields =
        scoreFields + QStringList{QStringLiteral("Status"), QStringLiteral("WorkArea")};
    Statement st = db.prepare(
        QStringLiteral("SELECT TStartingRank, TPlayerLastName, TPlayerFirstName, TPlayerRating, "
                       "TTotalScore, TGrade, TPlayerUSCFID, TSchool, TCurrentRound%1 FROM "
                       "\"Player Records\" WHERE TSection = ?1 AND TStartingRank >= 1 "
                       "ORDER BY TStartingRank")
            .arg(tournamentdatabase::roundColumns(rounds, games ? gameFields : scoreFields)));
    st.bind(1, section);
    return st;
}

Statement wallRounds(Database& db, const std::vector<int>& sections, int rounds)
{
    QStringList marks;
    // One numbered placeholder per section: sections {2, 5} give "?1,?2", later bound to 2 and 5.
    for (size_t i = 0; i < sections.size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    // Ordered by names first, so a player's line is found alphabetically across all the chosen
    // sections.
    Statement st = db.prepare(
        QStringLiteral("SELECT TSection, TStartingRank, TPlayerLastName, TPlayerFirstName, "
                       "TTotalScore%1 FROM \"Player Records\" WHERE TSection IN (%2) AND "
                       "TStartingRank >= 1 ORDER BY TPlayerLastName, TPlayerFirstName, TSection, "
                       "TStartingRank")
            .arg(tournamentdatabase::roundColumns(
                     rounds,
                     {QStringLiteral("Color"), QStringLiteral("Board"),
                      QStringLiteral("OpponentLastName"), QStringLiteral("OpponentFirstName"),
                      QStringLiteral("OpponentRank"), QStringLiteral("TotalScore")}),
                 marks.join(u',')));
    for (size_t i = 0; i < sections.size(); ++i)
        st.bind(int(i) + 1, sections[i]);
    return st;
}

bool roundPaired(Database& db, int section, int round)
{
    // Any non-blank colour counts, a bye's '-' included, so a section with only byes is still
    // paired.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Player Records\" WHERE "
                                    "TSection = ?1 AND TRIM(COALESCE(%1, '')) <> '')")
                         .arg(roundColumn(round, "Color")),
                     {section})
               .toInt() != 0;
}

bool anyGame(Database& db, int section, int round)
{
    // True only when at least one White game exists, byes not counting.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Player Records\" WHERE "
                                    "TSection = ?1 AND TRIM(%1) = 'W')")
                         .arg(roundColumn(round, "Color")),
                     {section})
               .toInt() != 0;
}

bool noGameInPlay(Database& db, int section, int round)
{
    // True when no White player still on this round (current round = round - 1) has a game started
    // but not finished; round 3 binds ?2 to 2.
    return db.scalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM \"Player Records\" WHERE "
                                    "TSection = ?1 AND COALESCE(TCurrentRound, 0) = ?2 AND "
                                    "TRIM(%1) = 'W' AND TRIM(%2) = 'A')")
                         .arg(roundColumn(round, "Color"), roundColumn(round, "Status")),
                     {section, round - 1})
               .toInt() != 0;
}

QVariant leaderRound(Database& db, int section)
{
    // The top player by score, rank breaking ties; a section with no rows returns no row, which
    // the caller must handle.
    return db.scalar(
        QStringLiteral("SELECT COALESCE(TCurrentRound, 0) FROM \"Player Records\" WHERE "
                       "TSection = ?1 ORDER BY COALESCE(TTotalScore, 0) DESC, TStartingRank "
                       "LIMIT 1"),
        {section});
}

QVariant firstRankRound(Database& db, int section)
{
    // The lowest-ranked-number player's finished-round count, rank 0 left out.
    return db.scalar(
        QStringLiteral("SELECT COALESCE(TCurrentRound, 0) FROM \"Player Records\" WHERE "
                       "TSection = ?1 AND TStartingRank >= 1 ORDER BY TStartingRank LIMIT 1"),
        {section});
}

// ---- A player's round --------------------------------------------------------------------

Statement playerByRank(Database& db, int section, int rank)
{
    // LIMIT 1: if two players shared a rank, only one would be found.
    Statement st =
        db.prepare(QStringLiteral("SELECT rowid, COALESCE(TCurrentRound, 0), TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerRating FROM \"Player Records\" WHERE "
                                  "TSection = ?1 AND TStartingRank = ?2 LIMIT 1"));
    // bind returns the statement, so the two bindings chain.
    st.bind(1, section).bind(2, rank);
    return st;
}

Statement roundOf(Database& db, qint64 row, int round)
{
    // A NULL board reads as 0, so the caller need not test for null.
    Statement st = db.prepare(
        QStringLiteral("SELECT %1, %2, COALESCE(%3, 0) FROM \"Player Records\" WHERE rowid = ?1")
            .arg(roundColumn(round, "Color"), roundColumn(round, "Status"),
                 roundColumn(round, "Board")));
    st.bind(1, row);
    return st;
}

Statement completedGame(Database& db, int section, int round, int board)
{
    // The White row of the given board whose result is posted ('C'): rank, opponent rank (NULL as
    // 0) and the game text.
    Statement st = db.prepare(
        QStringLiteral("SELECT TStartingRank, COALESCE(%1, 0), %2 FROM \"Player Records\" "
                       "WHERE TSection = ?1 AND TRIM(%3) = 'W' AND %4 = ?2 AND TRIM(%5) = 'C'")
            .arg(roundColumn(round, "OpponentRank"), roundColumn(round, "WorkArea"),
                 roundColumn(round, "Color"), roundColumn(round, "Board"),
                 roundColumn(round, "Status")));
    st.bind(1, section).bind(2, board);
    return st;
}

Statement gamesInPlay(Database& db, int round, int only)
{
    // %4 is the section test: one section when only is above 0, else every placed section; ?1
    // picks players still on this round.
    Statement st = db.prepare(
        QStringLiteral("SELECT rowid, %1, %2 FROM \"Player Records\" WHERE %4 AND "
                       "COALESCE(TCurrentRound, 0) = ?1 AND TRIM(%3) = 'W'")
            .arg(roundColumn(round, "Status"), roundColumn(round, "WorkArea"),
                 roundColumn(round, "Color"),
                 only > 0 ? QStringLiteral("TSection = ?2") : QStringLiteral("TSection > 0")));
    st.bind(1, round - 1);
    if (only > 0)
        st.bind(2, only);
    return st;
}

// ---- Writing rounds ----------------------------------------------------------------------

void clearPairings(Database& db, int section, int round)
{
    // SET expressions see the row's old values, so the CASE reads the colour before it is blanked:
    // a bye's 'B' status goes back to ' ', other statuses stay.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET "
                           "TStatus = CASE WHEN TRIM(%1) = '-' THEN ' ' ELSE TStatus END, "
                           "%1 = '', %2 = NULL, %3 = '', %4 = '', %5 = NULL, %6 = NULL "
                           "WHERE TSection = ?1")
                .arg(roundColumn(round, "Color"), roundColumn(round, "Board"),
                     roundColumn(round, "OpponentLastName"),
                     roundColumn(round, "OpponentFirstName"), roundColumn(round, "OpponentRank"),
                     roundColumn(round, "OpponentRating")),
            {section});
}

void giveBye(Database& db, int round, qint64 row)
{
    // The bye is marked twice: '-' as the round's colour and 'B' as the overall status, which
    // clearPairings and unpairing undo.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = '-', TStatus = 'B' WHERE rowid = ?1")
                .arg(roundColumn(round, "Color")),
            {row});
}

void clearColours(Database& db, int section, int round)
{
    // Blanks only the colour; boards and opponents stay.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = '' WHERE TSection = ?1")
                .arg(roundColumn(round, "Color")),
            {section});
}

Statement preparePairing(Database& db, int round)
{
    // Bound per player: ?1 to ?4 opponent last name, first name, rank, rating, ?5 colour, ?6
    // board, ?7 rowid.
    return db.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = ?2, %3 = ?3, %4 = ?4, "
                       "%5 = ?5, %6 = ?6 WHERE rowid = ?7")
            .arg(roundColumn(round, "OpponentLastName"), roundColumn(round, "OpponentFirstName"),
                 roundColumn(round, "OpponentRank"), roundColumn(round, "OpponentRating"),
                 roundColumn(round, "Color"), roundColumn(round, "Board")));
}

Statement prepareUnpairing(Database& db, int round)
{
    // Unlike clearPairings this one player's round status is also reset to ' ' and, as there, a
    // bye's 'B' is undone.
    return db.prepare(QStringLiteral("UPDATE \"Player Records\" SET "
                                     "TStatus = CASE WHEN TRIM(%1) = '-' THEN ' ' ELSE TStatus "
                                     "END, %1 = '', %2 = ' ', %3 = NULL, %4 = '', %5 = '', "
                                     "%6 = NULL, %7 = NULL WHERE rowid = ?1")
                          .arg(roundColumn(round, "Color"), roundColumn(round, "Status"),
                               roundColumn(round, "Board"), roundColumn(round, "OpponentLastName"),
                               roundColumn(round, "OpponentFirstName"),
                               roundColumn(round, "OpponentRank"),
                               roundColumn(round, "OpponentRating")));
}

Statement prepareStart(Database& db, int round)
{
    // Marks the round as in play for the row and writes the colour due next, bound as ?1, rowid
    // ?2.
    return db.prepare(QStringLiteral("UPDATE \"Player Records\" SET %1 = 'A', "
                                     "TColorDue = ?1 WHERE rowid = ?2")
                          .arg(roundColumn(round, "Status")));
}

Statement prepareGameText(Database& db, int round)
{
    // Bound per row: ?1 the text, ?2 rowid.
    return db.prepare(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE rowid = ?2")
                          .arg(roundColumn(round, "WorkArea")));
}

Statement prepareResult(Database& db, int round)
{
    // Both totals are computed from the old overall score, so they come out equal: 2 points plus
    // ?1 = 0.5 sets both to 2.5. The status becomes 'C' and ?2 the game text.
    return db.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = COALESCE(TTotalScore, 0) + "
                       "?1, %1 = COALESCE(TTotalScore, 0) + ?1, %2 = 'C', %3 = ?2 "
                       "WHERE rowid = ?3")
            .arg(roundColumn(round, "TotalScore"), roundColumn(round, "Status"),
                 roundColumn(round, "WorkArea")));
}

void correctResult(Database& db, qint64 row, int round, double change, const QString& text)
{
    // change is the difference between new and old points: a loss of 0 corrected to a win of 1
    // passes 1. The round's own total is left to correctRoundTotal.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = "
                           "COALESCE(TTotalScore, 0) + ?1, %1 = ?2 WHERE rowid = ?3")
                .arg(roundColumn(round, "WorkArea")),
            {change, text, row});
}

void correctRoundTotal(Database& db, qint64 row, int round, double change)
{
    // Rows whose round total is NULL are not touched, so a round never totalled stays without a
    // total.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = %1 + ?1 WHERE rowid = ?2 "
                           "AND %1 IS NOT NULL")
                .arg(roundColumn(round, "TotalScore")),
            {change, row});
}

void writeRoundTotal(Database& db, qint64 row, int round, double total)
{
    // Overwrites the round total with a value computed by the caller, rather than adding to it.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE rowid = ?2")
                .arg(roundColumn(round, "TotalScore")),
            {total, row});
}

Statement prepareAbsentScore(Database& db, int round)
{
    // Rows are found by section and rank, not rowid: ?1 points, ?2 section, ?3 rank; both totals
    // take the same sum, as in prepareResult.
    return db.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = COALESCE(TTotalScore, 0) + ?1, "
                       "%1 = COALESCE(TTotalScore, 0) + ?1 WHERE TSection = ?2 AND "
                       "TStartingRank = ?3")
            .arg(roundColumn(round, "TotalScore")));
}

void advanceRound(Database& db, int section)
{
    // Every row of the section moves on, ranked or not; a NULL round counts as 0 and becomes 1.
    db.exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = "
                           "COALESCE(TCurrentRound, 0) + 1 WHERE TSection = ?1"),
            {section});
}

} // namespace roundrecords
