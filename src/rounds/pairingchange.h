#pragma once

#include <QString>
#include <vector>

class Database;

// Changes the director makes by hand to a section's round that is paired and not started. Each
// rewrites the round's pairing as a whole and returns an error text for the operator, empty when
// done; nothing is written on an error. The pairing check is the caller's to run on the result.
namespace pairingchange {

// The starting ranks typed in `text`, separated by blanks or commas; empty when any piece is no
// rank.
std::vector<int> ranksOf(const QString& text);

// The two players (by starting rank) change places: each takes the other's opponent, colour and
// board, or his bye, or his being without a game. Two opponents swap colours.
QString swap(Database& db, int section, int first, int second);

// The two players meet on a board of their own; the opponents they had are left without a game
// and a bye either had is taken back. The one due White plays White; otherwise the higher
// ranked. Boards are numbered again from 1 in their order.
QString pairByHand(Database& db, int section, int first, int second);

} // namespace pairingchange
