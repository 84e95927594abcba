#pragma once

#include "platform/database.h"

#include <QVariant>
#include <vector>

// Every statement on the round fields of "Player Records": the readers of a section's round that
// pairing, results and the printouts share, and the writes of pairings, starts and results.
// Readers hand back the statement prepared and bound; a change run row after row is handed back
// prepared, its values to bind in the order it names. The round's fields must exist (callers ask
// tournamentdatabase::hasRound): SQLite takes a quoted name it cannot find for text, so a round
// without fields would read its field names rather than fail.
namespace roundrecords {

// ---- Reading a section's round -----------------------------------------------------------

// The columns of sectionRound.
namespace column {
enum : int {
    Row,
    Rank,
    LastName,
    FirstName,
    School,
    Rating,
    Score, // 0 when never scored
    ColorDue,
    Status, // the player's: "B" once the pairing gave him a bye
    Colour,
    Board,
    OpponentLastName,
    OpponentFirstName,
    OpponentRank,
    OpponentRating,
    RoundStatus,
    // The running total before the round: the last round's, else the total so far (0 in round 1).
    ScoreBefore,
    // With `earlier`, each earlier round's colour and opponent rank, round 1 first.
    EarlierFrom,
};
} // namespace column

struct RoundRead {
    // By starting rank, or in pairing order: score down, then starting rank.
    bool pairingOrder = false;
    // Only players with a starting rank (1 and up).
    bool rankedOnly = false;
    bool earlier = false;
};

// The section's players with their fields of the round.
Statement sectionRound(Database& db, int section, int round, const RoundRead& how = {});

// The games of the round by board, one row per game from White's record: board, White's last
// and first names and rank, Black's last and first names and rank, the game's status, its text.
Statement boardGames(Database& db, int section, int round);

// The columns of everyRound.
namespace every {
enum : int {
    Rank,
    LastName,
    FirstName,
    Rating,
    Score,
    Grade,
    UscfId,
    School,
    CurrentRound,
    // Each round's fields from here, round 1 first: RoundsFrom + ScoresPerRound (or
    // GamesPerRound) * (round - 1) + the field.
    RoundsFrom,
};
enum : int {
    RoundColour,
    RoundOpponent,
    RoundTotal,
    ScoresPerRound,
    // With `games`, each round's game too.
    RoundStatus = ScoresPerRound,
    RoundGame,
    GamesPerRound
};
} // namespace every

// The ranked players of the section by rank with rounds 1 to `rounds`, in one read: each round's
// colour, opponent and running total, and with `games` the game's status and text.
Statement everyRound(Database& db, int section, int rounds, bool games = false);

// The columns of wallRounds.
namespace wall {
enum : int { Section, Rank, LastName, FirstName, Score, RoundsFrom };
// Each round's fields, as with everyRound: RoundsFrom + PerRound * (round - 1) + the field.
enum : int {
    RoundColour,
    RoundBoard,
    RoundOpponentLastName,
    RoundOpponentFirstName,
    RoundOpponent,
    RoundTotal,
    PerRound
};
} // namespace wall

// The ranked players of the sections by name, then section and rank, with rounds 1 to `rounds`.
Statement wallRounds(Database& db, const std::vector<int>& sections, int rounds);

// Whether any player of the section has a colour (a bye included) in the round.
bool roundPaired(Database& db, int section, int round);
// Whether the round has a game on any board of the section.
bool anyGame(Database& db, int section, int round);
// Whether no game the section started in the round still waits for its result.
bool noGameInPlay(Database& db, int section, int round);

// The rounds played by the section's first player in pairing order; null when none.
QVariant leaderRound(Database& db, int section);
// The rounds played by the section's first player by starting rank; null when none.
QVariant firstRankRound(Database& db, int section);

// ---- A player's round --------------------------------------------------------------------

// The columns of playerByRank.
namespace player {
enum : int { Row, RoundsPlayed, LastName, FirstName, Rating };
} // namespace player

// The section's player of the starting rank.
Statement playerByRank(Database& db, int section, int rank);
// The player's colour, status and board (0 when none) in the round.
Statement roundOf(Database& db, qint64 row, int round);
// White's record of the round's posted game on the board: rank, opponent rank, the game's text.
Statement completedGame(Database& db, int section, int round, int board);
// White's records of the games started in round `round` and not moved on since, of every placed
// player or with `only` set of that section: rowid, status, the game's text.
Statement gamesInPlay(Database& db, int round, int only);

// ---- Writing rounds ----------------------------------------------------------------------

// Pairing again overwrites the round: no colours, opponents or boards, and the bye that the
// round gave is taken back.
void clearPairings(Database& db, int section, int round);
void giveBye(Database& db, int round, qint64 row);
// No colours in the section's round: a round-robin round is written anew.
void clearColours(Database& db, int section, int round);
// Values: opponent's last name, first name, rank and rating, colour, board, row.
Statement preparePairing(Database& db, int round);
// Values: row. Takes the player out of the round's pairing, a bye it gave him too.
Statement prepareUnpairing(Database& db, int round);
// Values: the colour due next, row. Marks the player's game of the round in play.
Statement prepareStart(Database& db, int round);
// Values: the game's text, row.
Statement prepareGameText(Database& db, int round);
// Values: points, the game's text, row. Adds the points to the total, sets the round's running
// total and marks the game completed.
Statement prepareResult(Database& db, int round);
// A corrected result: the change of points added to the total, the game's new text.
void correctResult(Database& db, qint64 row, int round, double change, const QString& text);
// Adds the change to the round's running total when it has one.
void correctRoundTotal(Database& db, qint64 row, int round, double change);
void writeRoundTotal(Database& db, qint64 row, int round, double total);
// Values: points, section, starting rank. Scores an absent player's round.
Statement prepareAbsentScore(Database& db, int round);
// Every player of the section moves on to the next round.
void advanceRound(Database& db, int section);

} // namespace roundrecords
