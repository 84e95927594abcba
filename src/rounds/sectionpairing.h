#pragma once

#include "pairingengine/swisspairing.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;
class RandomSource;

// The Swiss pairing of one section against the tournament database.
namespace sectionpairing {

// "Unable to Locate Section # " + blank + section number.
QString unableToLocateSection(int section);

// The round a section pairs next: its first player's TCurrentRound + 1; 0 when the section has
// no player.
int roundOf(Database& db, int section);

// The section's players in pairing order (PairIndex), for pairing round `round`.
std::vector<SwissPlayer> loadSection(Database& db, int section, int round);

// Whether the section's round has a pairing that has not been started: it may still be changed
// or paired again.
bool pairedNotStarted(Database& db, int section, int round);

struct Outcome {
    QString error; // shown by the window; nothing was written
    SwissResult result;
    bool ok() const { return error.isEmpty(); }
};

// Pairs the section's next round and writes it, all in one transaction: clears the round's
// colours, opponents and boards (a player who had this round's bye gets his bye mark back),
// gives the bye, writes both records of every pair. An empty section or a round without its
// field set gives an error and writes nothing; a file that cannot be written throws DatabaseError
// and keeps the round as it was.
Outcome pair(Database& db, int section, bool schoolLockout, RandomSource& random,
             SwissObserver* observer = nullptr);

// The Swiss method and the lockout a section is paired with.
struct Choice {
    bool schoolLockout = false;
    bool scoreGroupsFirst = false; // "Swiss (score groups first)"
    bool lockoutAvoidOnly = false; // schoolmates meet when nothing else seats everyone
};

// The same, by the chosen method.
Outcome pair(Database& db, int section, const Choice& choice, RandomSource& random,
             SwissObserver* observer = nullptr);

// What a pairing method does, for its tip on the section screen: "Swiss", "Round Robin" or
// "Swiss (score groups first)"; empty for another name.
QString methodExplained(const QString& method);
// All three, one paragraph each.
QString methodsExplained();

// The pairing screen's title: section title, a blank, " - Round " and the round.
QString title(const QString& sectionTitle, int round);

// The headings of gridRows: PLAYER, RANK, RATING, COLOR, OPPONENT, RANK, RATING, COLOR.
QStringList gridHeadings();

// The pairing screen's rows, one per player of the section by starting rank, each with the eight
// cells PLAYER, RANK, RATING, COLOR, OPPONENT, RANK, RATING, COLOR.
std::vector<QStringList> gridRows(Database& db, int section, int round);

// The headings of gameRows.
QStringList gameHeadings();

// The pairing screen's view by board: each game once in board order with the cells BOARD, WHITE,
// RANK, SCORE, BLACK, RANK, SCORE (scores before the round), then each player without a game by
// starting rank with an empty board, his name, rank and score, and in the BLACK cell why:
// "Bye", "Requested bye", "Withdrawn", or nothing when the pairing left him out.
std::vector<QStringList> gameRows(Database& db, int section, int round);

} // namespace sectionpairing
