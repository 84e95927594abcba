/*
 * Looks up a section's games by board, posts their results and corrects results already posted,
 * working on the per-round records of both players. player() and readRound() build a Side for each
 * player from his record and his row in a round. findGame and findCompletedGame use these to fill
 * a Game, which postResult and correctResult take back and check again against the database. Each
 * write runs in one transaction, and the same result text goes to both players' round rows.
 */
#include "platform/database.h"
#include "rounds/attendance.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <optional>
#include <utility>

// Finding, posting and correcting the results of a section's games.
namespace roundplay {
namespace {

// One player as found by rank: round is the round he is in, one past the rounds he has played;
// colour, status and board stay empty or 0 until readRound finds his row for that round.
struct Side {
    int rank = 0;
    qint64 row = 0;
    int round = 0;
    QString lastName;
    QString firstName;
    QString rating;
    QString colour;
    QString status;
    int board = 0;
};

std::optional<Side> player(Database& db, int section, int rank)
{
    namespace field = roundrecords::player;
    Statement st = roundrecords::playerByRank(db, section, rank);
    if (!st.step())
        return std::nullopt;
    Side s;
    s.rank = rank;
    s.row = st.integer(field::Row);
    s.round = static_cast<int>(st.integer(field::RoundsPlayed)) + 1;
    s.lastName = st.text(field::LastName);
    s.firstName = st.text(field::FirstName);
    // A null rating reads as "0".
    s.rating = st.isNull(field::Rating) ? QStringLiteral("0") : st.text(field::Rating);
    return s;
}

void readRound(Database& db, Side& side, int round)
{
    Statement st = roundrecords::roundOf(db, side.row, round);
    // When the player has no row for the round, the Side keeps its empty colour and status, which
    // findGame then rejects.
    if (st.step()) {
        side.colour = st.text(0).trimmed();
        side.status = st.text(1).trimmed();
        side.board = static_cast<int>(st.integer(2));
    }
}

QString noGameOnBoard(int board)
{
    return QStringLiteral("No active game is on record for board %1 of this section. The result "
                          "was not posted.")
        .arg(board);
}

QString noCompletedGame(int board)
{
    return QStringLiteral("No completed game is on record for board %1 of this section. Nothing "
                          "was changed.")
        .arg(board);
}

double whitePoints(GameResult result)
{
    // WhiteWon gives 1, Draw 0.5, any other result 0; black's share is 1 less this.
    return result == GameResult::WhiteWon ? 1.0 : result == GameResult::Draw ? 0.5 : 0.0;
}

// The result a posted game text records: "B03 1.0/0.0;...".
std::optional<GameResult> resultOf(const QString& text)
{
    // Example: "B03 1.0/0.0;..." gives the half before ';', then its second space-separated word
    // "1.0/0.0", then "1.0", i.e. WhiteWon; any text other than 1.0, 0.5 or 0.0 there gives
    // nullopt.
    const QString shortHalf = text.section(u';', 0, 0).trimmed();
    const QString white = shortHalf.section(u' ', 1, 1).section(u'/', 0, 0);
    if (white == QLatin1String("1.0"))
        return GameResult::WhiteWon;
    if (white == QLatin1String("0.5"))
        return GameResult::Draw;
    if (white == QLatin1String("0.0"))
        return GameResult::BlackWon;
    return std::nullopt;
}

Game gameOf(int section, int round, int board, const Side& white, const Side& black)
{
    Game g;
    g.section = section;
    g.round = round;
    g.board = board;
    g.whiteRank = white.rank;
    g.blackRank = black.rank;
    g.whiteLastName = white.lastName;
    g.blackLastName = black.lastName;
    // Full names read "Last, First"; the last names are also kept alone for the result text.
    g.whiteName = white.lastName + QStringLiteral(", ") + white.firstName;
    g.blackName = black.lastName + QStringLiteral(", ") + black.firstName;
    g.whiteRating = white.rating;
    g.blackRating = black.rating;
    return g;
}

} // namespace

GameLookup findGame(Database& db, int section, const QString& entry, const BoardTables& boards)
{
    GameLookup out;
    // The board number taken from the entry picks the game in the board tables; only the ranks
    // come from there, the rest from the database.
    const int board = placement::boardOf(entry);
    const std::optional<BoardTables::Game> game = boards.game(board, section);
    if (!game) {
        out.error = noGameOnBoard(board);
        return out;
    }
    std::optional<Side> white = player(db, section, game->whiteRank);
    std::optional<Side> black = player(db, section, game->blackRank);
    // The round checked is white's current round, which must have a records table.
    if (!white || !black || !tournamentdatabase::hasRound(db, white->round)) {
        out.error = noGameOnBoard(board);
        return out;
    }
    const int round = white->round;
    readRound(db, *white, round);
    readRound(db, *black, round);
    // Only a game still active on record is found: white's row must say W with status A and
    // black's must say B; any mismatch reports the same no-active-game error.
    if (white->colour != QLatin1String("W") || white->status != QLatin1String("A") ||
        black->colour != QLatin1String("B")) {
        out.error = noGameOnBoard(board);
        return out;
    }
    // The board stored in black's round row is used rather than the one taken from the entry.
    out.game = gameOf(section, round, black->board, *white, *black);
    return out;
}

PostOutcome postResult(Database& db, const Game& game, GameResult result, DisplayFormat format)
{
    PostOutcome out;
    const std::optional<Side> white = player(db, game.section, game.whiteRank);
    const std::optional<Side> black = player(db, game.section, game.blackRank);
    if (!white || !black || !tournamentdatabase::hasRound(db, game.round)) {
        out.error = noGameOnBoard(game.board);
        return out;
    }
    // Black gets 1 minus white's points, so a draw writes 0.5 to both.
    const double whiteScore = whitePoints(result);
    const QString text = resultText(game.board, result, game.whiteLastName, game.blackLastName);
    Transaction tx(db);
    // One prepared statement writes both rows: the player's points, the shared text and his row,
    // with a reset between the two.
    Statement st = roundrecords::prepareResult(db, game.round);
    st.bindAll({whiteScore, text, white->row});
    st.run();
    st.reset();
    st.bindAll({1.0 - whiteScore, text, black->row});
    st.run();
    // Checked after both rows are written, inside the transaction, so the game just posted counts;
    // the rounds left go into the section settings only when the round is finished.
    out.roundFinished = roundFinished(db, game.section, game.round);
    if (out.roundFinished) {
        out.roundsLeft = roundsLeft(db, game.section);
        SectionSettings settings(db);
        writeRoundFinished(settings, game.section, out.roundsLeft);
    }
    tx.commit();
    out.entry = placement::gameHalf(format, text);
    return out;
}

GameLookup findCompletedGame(Database& db, int section, int round, int board)
{
    GameLookup out;
    if (!tournamentdatabase::hasRound(db, round)) {
        out.error = noCompletedGame(board);
        return out;
    }
    Statement st = roundrecords::completedGame(db, section, round, board);
    if (!st.step()) {
        out.error = noCompletedGame(board);
        return out;
    }
    // Columns 0 and 1 hold white's and black's ranks and 2 the posted result text; a text resultOf
    // cannot read makes the game not found.
    const std::optional<GameResult> posted = resultOf(st.text(2));
    std::optional<Side> white = player(db, section, static_cast<int>(st.integer(0)));
    std::optional<Side> black = player(db, section, static_cast<int>(st.integer(1)));
    if (!white || !black || !posted) {
        out.error = noCompletedGame(board);
        return out;
    }
    out.game = gameOf(section, round, board, *white, *black);
    // Kept so that correctResult can work out the change in points.
    out.game->posted = posted;
    return out;
}

int playedRound(Database& db, int section)
{
    return sectionpairing::roundOf(db, section);
}

bool laterRoundPaired(Database& db, int section, int round)
{
    // An open round past round + 1 means round + 1 is paired already; for round 3 this is true
    // when the open round is 5 or more.
    return attendance::openRound(db, section) > round + 1;
}

PostOutcome correctResult(Database& db, const Game& game, GameResult result, DisplayFormat format)
{
    PostOutcome out;
    const std::optional<Side> white = player(db, game.section, game.whiteRank);
    const std::optional<Side> black = player(db, game.section, game.blackRank);
    if (!white || !black || !game.posted || !tournamentdatabase::hasRound(db, game.round)) {
        out.error = noCompletedGame(game.board);
        return out;
    }
    // Only the difference is applied: going from a draw to WhiteWon gives +0.5 to white and -0.5
    // to black, and posting the same result again changes no points.
    const double change = whitePoints(result) - whitePoints(*game.posted);
    const QString text = resultText(game.board, result, game.whiteLastName, game.blackLastName);
    Transaction tx(db);
    for (const auto& [row, delta] :
         {std::pair{white->row, change}, std::pair{black->row, -change}}) {
        roundrecords::correctResult(db, row, game.round, delta, text);
        // The running totals of this round and the ones after it.
        for (int k = game.round; tournamentdatabase::hasRound(db, k); ++k)
            roundrecords::correctRoundTotal(db, row, k, delta);
    }
    tx.commit();
    out.entry = placement::gameHalf(format, text);
    return out;
}

} // namespace roundplay
