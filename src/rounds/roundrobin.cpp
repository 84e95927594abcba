/*
 * Pairs a round-robin section's next round from the schedule file. pairSection runs pairRound,
 * which reads the section's ranked players and checks their ranks. It reads and checks the round's
 * places through scheduledPlaces, then clears the round's colours and writes each player's place
 * inside one transaction. Refusals and database errors travel as exceptions up to pairSection,
 * which turns them into the outcome's error text. The outcome is passed by reference, so a round
 * and player count set before a failure are still reported.
 */
#include "rounds/roundrobin.h"

#include "rounds/roundplay.h"
#include "rounds/rrschedule.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <vector>

namespace roundrobin {

namespace {

struct Player {
    qint64 row = 0;
    int rank = 0;
    QString lastName;
    QString firstName;
    int rating = 0;
};

// One player's part of the round, as the schedule gives it.
struct Place {
    QString color;    // "W", "B", or "-" for the bye
    int opponent = 0; // starting rank; 0 for the bye
    int board = 0;
};

// Carries a message meant for the operator; pairSection catches it and puts the message in the
// outcome's error.
class Refused {
public:
    explicit Refused(QString message) : message(std::move(message)) {}
    QString message;
};

// Row, rank, names and rating come from columns 0 to 4 of the ranked-players statement; pairRound
// refuses the section unless they come back ranked 1, 2, 3 in that order.
std::vector<Player> sectionPlayers(Database& db, int section)
{
    std::vector<Player> players;
    Statement st = playerrecords::rankedPlayers(db, section);
    while (st.step())
        players.push_back(
            {st.integer(0), int(st.integer(1)), st.text(2), st.text(3), int(st.integer(4))});
    return players;
}

void clearColours(Database& db, int section, int round)
{
    roundrecords::clearColours(db, section, round);
}

// Reads the round's places of ranks 1 to n from the schedule and checks that they make whole
// games, so a damaged file never writes half a round. Boards follow each game's lower rank.
std::vector<Place> scheduledPlaces(rrschedule::ScheduleFile& file, const QString& schedule,
                                   int round, int n, const QString& fileName)
{
    const DatabaseError damaged(
        QStringLiteral("The round-robin schedule file \"%1\" is damaged and cannot be used.")
            .arg(fileName));
    // Indexed by rank; slot 0 stays unused.
    std::vector<Place> places(n + 1);
    for (int k = 1; k <= n; ++k) {
        const auto seat = file.seat(schedule, round, k);
        if (!seat)
            throw damaged;
        places[k] = {seat->playerColor, seat->opponent, 0};
    }
    // An odd count's schedule has one extra player, n + 1. Whoever meets that player in this round
    // gets the bye, overwriting the seat read above: with n = 5, the player facing 6 sits out.
    if (n % 2 == 1) {
        const auto bye = file.seatAgainst(schedule, round, n + 1);
        if (!bye || bye->player < 1 || bye->player > n)
            throw damaged;
        places[bye->player] = {QStringLiteral("-"), 0, 0};
    }
    // Every game must be mutual: k's opponent names k back, in the other colour, and both ranks
    // lie in 1 to n.
    for (int k = 1; k <= n; ++k) {
        const Place& p = places[k];
        if (p.color == QLatin1String("-"))
            continue;
        const bool colourOk = p.color == QLatin1String("W") || p.color == QLatin1String("B");
        if (!colourOk || p.opponent < 1 || p.opponent > n || p.opponent == k ||
            places[p.opponent].opponent != k || places[p.opponent].color == p.color)
            throw damaged;
    }
    // Boards follow each game's lower rank. With four players in round 1 (1 White against 4, 2
    // White against 3), rank 1 gets board 1 and rank 2 gets board 2, each shared with its
    // opponent.
    int board = 0;
    for (int k = 1; k <= n; ++k) {
        if (places[k].opponent > k) {
            places[k].board = ++board;
            places[places[k].opponent].board = board;
        }
    }
    return places;
}

void writePlaces(Database& db, const std::vector<Player>& players, const std::vector<Place>& places,
                 int round)
{
    Statement update = roundrecords::preparePairing(db, round);
    for (const Player& player : players) {
        const Place& place = places[player.rank];
        update.reset();
        // The bye gets no opponent name, rank or board, rating 0 and the colour "-".
        if (place.opponent == 0) {
            update.bindAll(
                {QString(), QString(), QVariant(), 0, place.color, QVariant(), player.row});
        } else {
            // players[rank - 1] is the player of that rank because pairRound checked that the
            // ranks run 1 to n.
            const Player& o = players[place.opponent - 1];
            update.bindAll(
                {o.lastName, o.firstName, o.rank, o.rating, place.color, place.board, player.row});
        }
        update.run();
    }
}

Outcome pairRound(Database& db, int section, const QString& scheduleFile, Outcome& outcome)
{
    const std::optional<int> current = roundplay::sectionRound(db, section);
    if (!current)
        throw Refused(roundplay::unableToLocateRankOne(section));
    // The round to pair is the one after rank 1's recorded round: a section at round 3 pairs round
    // 4.
    const int round = *current + 1;
    outcome.round = round;
    const std::vector<Player> players = sectionPlayers(db, section);
    const int n = int(players.size());
    outcome.players = n;
    for (int k = 1; k <= n; ++k) {
        if (players[k - 1].rank != k)
            throw Refused(QStringLiteral("The starting ranks of Section %1 do not run from 1 to "
                                         "%2. Position the players again.")
                              .arg(section)
                              .arg(n));
    }
    // This DatabaseError is thrown outside the inner try, so pairSection reports its text as it
    // stands.
    if (!tournamentdatabase::hasRound(db, round))
        throw DatabaseError(
            QStringLiteral("The tournament database has no fields for round %1.").arg(round));

    std::vector<Place> places;
    // Schedule-file errors, raised as DatabaseError, become refusals here, before any transaction
    // opens.
    try {
        rrschedule::ScheduleFile file(scheduleFile);
        const QString schedule = file.tableFor(n);
        if (schedule.isEmpty()) {
            throw Refused(QStringLiteral("Unable to Find ") + u' ' + QString::number(n) +
                          QStringLiteral(" in ") + rrschedule::shownName());
        }
        if (!file.hasRound(schedule, round))
            throw Refused(QStringLiteral("Section %1 cannot be paired for round %2: in a round "
                                         "robin its %3 players meet in %4 rounds.")
                              .arg(section)
                              .arg(round)
                              .arg(n)
                              .arg(rrschedule::rounds(n)));
        places = scheduledPlaces(file, schedule, round, n, scheduleFile);
    } catch (const DatabaseError& e) {
        // Nothing is cleared: the round paired before, if any, stays as it was.
        throw Refused(e.message());
    }

    Transaction tx(db);
    // Clearing and writing sit in one transaction, committed only after every player is written.
    clearColours(db, section, round);
    writePlaces(db, players, places, round);
    tx.commit();
    return outcome;
}

} // namespace

// The two strings are joined with no separator added.
QString scheduleFile(const QString& programDirectory)
{
    return programDirectory + rrschedule::fileName();
}

Outcome pairSection(Database& db, int section, const QString& scheduleFile)
{
    Outcome outcome;
    try {
        return pairRound(db, section, scheduleFile, outcome);
    } catch (const Refused& refused) {
        outcome.error = refused.message;
    } catch (const DatabaseError& e) {
        outcome.error = e.message();
    }
    return outcome;
}

} // namespace roundrobin
