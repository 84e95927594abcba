/*
 * Changes the pairings of a section's round that is paired and not started, either by swapping two
 * players' places or by pairing two players with each other by hand. load() reads the whole round
 * into a Round of players, games listed from white's side, and the bye. Each operation edits that
 * copy. write() then clears the round's pairings and writes every game and the bye back in one
 * transaction. open() guards both operations, and ranksOf turns the operator's text into starting
 * ranks.
 */
#include "rounds/pairingchange.h"

#include "platform/database.h"
#include "platform/numbertext.h"
#include "rounds/attendance.h"
#include "rounds/sectionpairing.h"
#include "tournamentdata/roundrecords.h"

#include <algorithm>
#include <map>

namespace column = roundrecords::column;

namespace pairingchange {
namespace {

struct Player {
    qint64 row = 0;
    QString lastName;
    QString firstName;
    int rating = 0;
    bool dueWhite = false;
    // Set from the section's attendance: withdrawn in the round or absent from it.
    bool absent = false; // does not play the round
};

// The two players' starting ranks and the board.
struct Game {
    int white = 0;
    int black = 0;
    int board = 0;
};

// The round as written: its players by rank, its games and its bye.
struct Round {
    int number = 0;
    std::map<int, Player> players;
    std::vector<Game> games;
    // Rank of the player with the bye; 0 when none.
    int bye = 0;
};

Round load(Database& db, int section, int round)
{
    Round out;
    out.number = round;
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    Statement st = roundrecords::sectionRound(db, section, round, {.rankedOnly = true});
    std::map<int, std::pair<QString, int>> seats; // rank -> colour, board
    std::map<int, int> opponents;
    while (st.step()) {
        const int rank = static_cast<int>(st.integer(column::Rank));
        // A rank missing from the attendance map plays the round.
        const auto a = absent.find(rank);
        out.players[rank] = {st.integer(column::Row),
                             st.text(column::LastName),
                             st.text(column::FirstName),
                             numbertext::wholeValue(st.text(column::Rating)),
                             st.text(column::ColorDue).trimmed().toUpper() == QLatin1String("W"),
                             a != absent.end() && !a->second.plays(round)};
        const QString colour = st.text(column::Colour).trimmed().toUpper();
        if (colour == QLatin1String("-"))
            out.bye = rank;
        // Each game is taken from white's row only, so it is listed once; black's rank is white's
        // OpponentRank.
        if (colour == QLatin1String("W"))
            out.games.push_back({rank, static_cast<int>(st.integer(column::OpponentRank)),
                                 static_cast<int>(st.integer(column::Board))});
    }
    // Kept in board order, which pairByHand uses when it inserts a game and renumbers.
    std::stable_sort(out.games.begin(), out.games.end(),
                     [](const Game& a, const Game& b) { return a.board < b.board; });
    return out;
}

void write(Database& db, int section, const Round& r)
{
    Transaction tx(db);
    // The round's pairings are cleared first, so any player in neither r.games nor r.bye ends up
    // without a game.
    roundrecords::clearPairings(db, section, r.number);
    if (r.bye != 0)
        roundrecords::giveBye(db, r.number, r.players.at(r.bye).row);
    Statement st = roundrecords::preparePairing(db, r.number);
    // Writes one half of a game to the player's row: the opponent's names, rank and rating, the
    // player's colour and the board.
    const auto writeOne = [&](int player, int opponent, const char* colour, int board) {
        const Player& o = r.players.at(opponent);
        st.reset();
        st.bindAll({o.lastName, o.firstName, opponent, o.rating, QLatin1String(colour), board,
                    r.players.at(player).row});
        st.run();
    };
    for (const Game& g : r.games) {
        writeOne(g.white, g.black, "W", g.board);
        writeOne(g.black, g.white, "B", g.board);
    }
    tx.commit();
}

// The round open to change, with both players in it and able to play; an error otherwise.
QString open(Database& db, int section, int first, int second, Round& r)
{
    const int round = sectionpairing::roundOf(db, section);
    if (!sectionpairing::pairedNotStarted(db, section, round))
        return QStringLiteral("Only a round that is paired and not started can be changed.");
    r = load(db, section, round);
    // Both ranks must be in the round and play it; the error names the first that fails.
    for (const int rank : {first, second}) {
        const auto p = r.players.find(rank);
        if (p == r.players.end())
            return QStringLiteral("The section has no player of starting rank %1.").arg(rank);
        if (p->second.absent)
            return QStringLiteral("%1 does not play round %2.")
                .arg(p->second.lastName.trimmed())
                .arg(round);
    }
    // A missing or non-playing rank is reported before this check.
    if (first == second)
        return QStringLiteral("Name two different players.");
    return {};
}

bool inGame(const Game& g, int rank)
{
    return g.white == rank || g.black == rank;
}

} // namespace

std::vector<int> ranksOf(const QString& text)
{
    std::vector<int> out;
    // Commas count as spaces; any piece that is not a whole number of at least 1 makes the result
    // empty, as does an empty text: "3, 7" gives 3 and 7, "3 x" gives nothing.
    for (const QString& piece : QString(text).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int rank = piece.toInt(&ok);
        if (!ok || rank < 1)
            return {};
        out.push_back(rank);
    }
    return out;
}

QString swap(Database& db, int section, int first, int second)
{
    Round r;
    if (QString error = open(db, section, first, second, r); !error.isEmpty())
        return error;
    const auto other = [&](int rank) {
        // Exchanges the two ranks wherever they sit, so each takes the other's colour, opponent
        // and board, or the bye; if they play each other, they only change colours.
        return rank == first ? second : rank == second ? first : rank;
    };
    for (Game& g : r.games) {
        g.white = other(g.white);
        g.black = other(g.black);
    }
    r.bye = other(r.bye);
    write(db, section, r);
    return {};
}

QString pairByHand(Database& db, int section, int first, int second)
{
    Round r;
    if (QString error = open(db, section, first, second, r); !error.isEmpty())
        return error;
    for (const Game& g : r.games) {
        if (inGame(g, first) && inGame(g, second))
            return QStringLiteral("The two players are paired with each other already.");
    }
    // The new game takes the first board it frees.
    int board = 0;
    for (const Game& g : r.games) {
        if ((inGame(g, first) || inGame(g, second)) && (board == 0 || g.board < board))
            board = g.board;
    }
    // Both old games go, so their other players are left without a game until they are paired
    // again.
    std::erase_if(r.games, [&](const Game& g) { return inGame(g, first) || inGame(g, second); });
    if (r.bye == first || r.bye == second)
        r.bye = 0;
    // When exactly one of them is due white he gets white; otherwise the lower rank does.
    const bool firstWhite = r.players.at(first).dueWhite != r.players.at(second).dueWhite
                                ? r.players.at(first).dueWhite
                                : first < second;
    Game added{firstWhite ? first : second, firstWhite ? second : first,
               board == 0 ? static_cast<int>(r.games.size()) + 1 : board};
    // Example: first on board 2 and second on board 5 of six games; boards 1, 3, 4 and 6 remain,
    // the new game on board 2 goes in before board 3, and renumbering gives boards 1 to 5.
    const auto at = std::find_if(r.games.begin(), r.games.end(),
                                 [&](const Game& g) { return g.board >= added.board; });
    r.games.insert(at, added);
    // Boards are renumbered from 1 in list order, closing the gaps the removed games left.
    int next = 1;
    for (Game& g : r.games)
        g.board = next++;
    write(db, section, r);
    return {};
}

} // namespace pairingchange
