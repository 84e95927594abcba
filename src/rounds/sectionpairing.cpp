/*
 * Pairs one section's next round against the tournament database and builds the pairing screen's
 * rows. load reads the section's round records into SwissPlayer values, leaving out players who do
 * not play the round. pair checks the round and the ranks, runs one of the two Swiss engines, and
 * hands the result to write, which replaces the round's pairings in one transaction. gameRows and
 * gridRows read the written round back for the two views of the pairing screen. write and the two
 * row builders find players by their starting rank, so each rank must be positive and unique.
 */
#include "rounds/sectionpairing.h"

#include "platform/database.h"
#include "platform/numbertext.h"
#include "rounds/attendance.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <algorithm>
#include <map>
#include <set>

namespace column = roundrecords::column;

namespace sectionpairing {
namespace {

// A section as loaded: the players and their record rows, kept as two parallel vectors so that
// index i of one matches index i of the other.
struct Loaded {
    std::vector<SwissPlayer> players;
    std::vector<qint64> rows; // record of each player, same order
};

// The section in pairing order. A player whose bye was given by an earlier pairing of this same
// round counts as having had none: pairing again starts the round over. Players who do not play
// the round (withdrawn, a requested bye, not yet entered) are left out before the pairing sees
// them.
Loaded load(Database& db, int section, int round)
{
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    Statement st =
        roundrecords::sectionRound(db, section, round, {.pairingOrder = true, .earlier = true});
    Loaded out;
    while (st.step()) {
        SwissPlayer p;
        p.rank = static_cast<int>(st.integer(column::Rank));
        // Attendance is looked up by starting rank; a rank with no attendance entry always plays.
        if (const auto a = absent.find(p.rank); a != absent.end() && !a->second.plays(round))
            continue;
        p.lastName = st.text(column::LastName);
        p.firstName = st.text(column::FirstName);
        p.school = st.text(column::School);
        p.rating = numbertext::wholeValue(st.text(column::Rating));
        p.score = st.real(column::Score);
        p.colorDue = st.text(column::ColorDue).trimmed().toUpper();
        // The bye counts only when the colour is not "-"; a "-" colour is the bye mark that
        // gameRows and gridRows show as "Bye" for the round being paired.
        p.hadBye = st.text(column::Status).trimmed() == QLatin1String("B") &&
                   st.text(column::Colour).trimmed() != QLatin1String("-");
        // Earlier rounds sit in pairs of columns, colour then opponent. For round 4, k runs 1 to
        // 3, so the colours are read from EarlierFrom, EarlierFrom+2 and EarlierFrom+4, and the
        // opponents from the column after each.
        for (int k = 1; k < round; ++k) {
            // Only a game played counts as a meeting; a bye or an unpaired round has none.
            const int c = column::EarlierFrom + 2 * (k - 1);
            const QString colour = st.text(c).trimmed();
            const bool played = colour == QLatin1String("W") || colour == QLatin1String("B");
            // The colour string gets exactly one character per earlier round, with a blank for a
            // round not played, so position k-1 always belongs to round k; an unplayed round's
            // opponent is likewise 0.
            p.colours += played ? colour.front() : QChar(u' ');
            p.earlierOpponents.push_back(played ? static_cast<int>(st.integer(c + 1)) : 0);
        }
        out.players.push_back(std::move(p));
        out.rows.push_back(st.integer(column::Row));
    }
    return out;
}

// Fails on a rank of zero or less or on a repeated rank. write maps ranks to indexes, and a
// repeated rank would leave one player unreachable there. An empty section passes.
bool ranksAreDistinct(const std::vector<SwissPlayer>& players)
{
    std::set<int> seen;
    for (const SwissPlayer& p : players) {
        if (p.rank <= 0 || !seen.insert(p.rank).second)
            return false;
    }
    return true;
}

// write: Rewrites the round from the pairing result. The old pairings are cleared first, so
// pairing the same round again starts from nothing. Nothing is kept unless commit, the last step,
// is reached; any exception thrown by a write before it skips the commit.
void write(Database& db, int section, int round, const Loaded& section_, const SwissResult& result)
{
    std::map<int, std::size_t> byRank;
    for (std::size_t i = 0; i < section_.players.size(); ++i)
        byRank[section_.players[i].rank] = i;

    Transaction tx(db);
    roundrecords::clearPairings(db, section, round);
    if (result.bye != 0)
        roundrecords::giveBye(db, round, section_.rows[byRank.at(result.bye)]);
    Statement st = roundrecords::preparePairing(db, round);
    // Writes the opponent's name, rank and rating, the colour and the board into the player's own
    // record; at() throws for a rank not in the section.
    const auto writeOne = [&](int player, int opponent, const char* colour, int board) {
        const SwissPlayer& o = section_.players[byRank.at(opponent)];
        st.reset();
        st.bindAll({o.lastName, o.firstName, o.rank, o.rating, QLatin1String(colour), board,
                    section_.rows[byRank.at(player)]});
        st.run();
    };
    // Each game is written twice, once from each side. For example, white 3 against black 7 on
    // board 2 gives rank 3 "W" against 7 and rank 7 "B" against 3, both on board 2.
    for (const SwissPair& p : result.pairs) {
        writeOne(p.white, p.black, "W", p.board);
        writeOne(p.black, p.white, "B", p.board);
    }
    tx.commit();
}

// Why a player who does not play the round has no game.
QString absenceText(const attendance::Attendance& a, int round)
{
    // Withdrawal is checked first, so a player who has withdrawn and also has another absence
    // shows "Withdrawn". Any absence that is neither a withdrawal nor a missed entry reads as a
    // requested bye.
    const std::optional<attendance::Absence> missed = a.absence(round);
    if (a.withdrawnIn(round) || (missed && missed->kind == attendance::Kind::Withdrawn))
        return QStringLiteral("Withdrawn");
    if (missed && missed->kind == attendance::Kind::MissedBeforeEntry)
        return QStringLiteral("Not yet entered");
    return QStringLiteral("Requested bye");
}

} // namespace

QString unableToLocateSection(int section)
{
    return QStringLiteral("Unable to Locate Section #  ") + QString::number(section);
}

int roundOf(Database& db, int section)
{
    const QVariant current = roundrecords::leaderRound(db, section);
    // A section with no leader round is reported as 0, which callers treat as "no section".
    // Otherwise the round is the next one: a current round of 3 gives 4.
    return current.isNull() ? 0 : current.toInt() + 1;
}

bool pairedNotStarted(Database& db, int section, int round)
{
    // A round outside the database, or one not yet paired, has nothing to change, so it reports
    // false.
    if (round <= 0 || !tournamentdatabase::hasRound(db, round) ||
        !roundrecords::roundPaired(db, section, round))
        return false;
    // Starting marks every player's round "A"; posting makes it "C".
    Statement st = roundrecords::sectionRound(db, section, round);
    while (st.step()) {
        const QString status = st.text(column::RoundStatus).trimmed().toUpper();
        if (status == QLatin1String("A") || status == QLatin1String("C"))
            return false;
    }
    return true;
}

std::vector<SwissPlayer> loadSection(Database& db, int section, int round)
{
    return load(db, section, round).players;
}

// The plain Swiss method, without score groups first and without avoid-only lockout.
Outcome pair(Database& db, int section, bool schoolLockout, RandomSource& random,
             SwissObserver* observer)
{
    return pair(db, section, Choice{schoolLockout, false, false}, random, observer);
}

Outcome pair(Database& db, int section, const Choice& choice, RandomSource& random,
             SwissObserver* observer)
{
    // Each failed check returns before load's result reaches write, so an error never changes the
    // database.
    Outcome out;
    const int round = roundOf(db, section);
    if (round == 0) {
        out.error = unableToLocateSection(section);
        return out;
    }
    if (!tournamentdatabase::hasRound(db, round)) {
        out.error = QStringLiteral("The tournament database has no place for round %1. Nothing "
                                   "was paired.")
                        .arg(round);
        return out;
    }
    const Loaded loaded = load(db, section, round);
    if (!ranksAreDistinct(loaded.players)) {
        out.error = QStringLiteral("The players of this section have no clear starting ranks. "
                                   "Press <Position Players> to rank them; nothing was paired.");
        return out;
    }
    const SwissOptions options{round, choice.schoolLockout, choice.lockoutAvoidOnly};
    // The same players and options go to either engine; only the choice of engine differs.
    out.result = choice.scoreGroupsFirst
                     ? pairScoreGroups(loaded.players, options, random, observer)
                     : pairSwiss(loaded.players, options, random, observer);
    write(db, section, round, loaded, out.result);
    return out;
}

QString methodExplained(const QString& method)
{
    // The method is matched by its exact name; any other text gives an empty string.
    if (method == QLatin1String("Swiss"))
        return QStringLiteral(
            "Swiss: score group by score group from the top, top half against bottom half. "
            "Whoever finds no opponent in his group is carried down to the next one, so late in "
            "a tournament a leader may meet a player far below him; the pairing check lists "
            "games more than a point apart.");
    if (method == QLatin1String("Round Robin"))
        return QStringLiteral("Round Robin: everybody meets everybody once, by the schedule; "
                              "at most 24 players in a section.");
    if (method == QLatin1String("Swiss (score groups first)"))
        return QStringLiteral(
            "Swiss (score groups first): the whole section at once, seating as many players as "
            "can play, then keeping the scores of each game as close as it can, then colours, top "
            "half against bottom half within a score group. Choose it when Swiss pairs players "
            "far apart in score.");
    return {};
}

QString methodsExplained()
{
    QStringList paragraphs;
    // The three methods, in this fixed order, joined by an empty line between them.
    for (const char* method : {"Swiss", "Round Robin", "Swiss (score groups first)"})
        paragraphs << methodExplained(QLatin1String(method));
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString title(const QString& sectionTitle, int round)
{
    // "Open" and round 3 give "Open  - Round 3".
    return sectionTitle + QStringLiteral("  - Round ") + QString::number(round);
}

QStringList gridHeadings()
{
    return {QStringLiteral("PLAYER"), QStringLiteral("RANK"),     QStringLiteral("RATING"),
            QStringLiteral("COLOR"),  QStringLiteral("OPPONENT"), QStringLiteral("RANK"),
            QStringLiteral("RATING"), QStringLiteral("COLOR")};
}

QStringList gameHeadings()
{
    return {QStringLiteral("BOARD"), QStringLiteral("WHITE"), QStringLiteral("RANK"),
            QStringLiteral("SCORE"), QStringLiteral("BLACK"), QStringLiteral("RANK"),
            QStringLiteral("SCORE")};
}

std::vector<QStringList> gameRows(Database& db, int section, int round)
{
    std::vector<QStringList> rows;
    // A round the database has no place for gives no rows at all.
    if (!tournamentdatabase::hasRound(db, round))
        return rows;
    // One player's side of the round, keyed below by starting rank; the score is the score before
    // the round.
    struct Seat {
        QString name;
        QString colour;
        int board = 0;
        int opponent = 0;
        double score = 0;
    };
    std::map<int, Seat> seats;
    Statement st = roundrecords::sectionRound(db, section, round);
    while (st.step()) {
        seats[static_cast<int>(st.integer(column::Rank))] = {
            st.text(column::LastName) + QStringLiteral(", ") + st.text(column::FirstName),
            st.text(column::Colour).trimmed(), static_cast<int>(st.integer(column::Board)),
            static_cast<int>(st.integer(column::OpponentRank)), st.real(column::ScoreBefore)};
    }
    // One decimal place: 2.5 gives "2.5" and 3 gives "3.0".
    const auto score = [](double s) { return QString::number(s, 'f', 1); };
    std::vector<std::pair<int, QStringList>> games;
    for (const auto& [rank, seat] : seats) {
        const auto black = seats.find(seat.opponent);
        // Each game is built only from its white side, so it appears once. A white seat whose
        // opponent rank is not in the section is skipped.
        if (seat.colour != QLatin1String("W") || black == seats.end())
            continue;
        games.push_back(
            {seat.board,
             {QString::number(seat.board), seat.name, QString::number(rank), score(seat.score),
              black->second.name, QString::number(seat.opponent), score(black->second.score)}});
    }
    // The sort is stable, so games that share a board number keep their rank order.
    std::stable_sort(games.begin(), games.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& g : games)
        rows.push_back(std::move(g.second));
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    // Every player without a game follows the games, in rank order. A "-" colour shows "Bye", and
    // an absence recorded for the round replaces that with its reason. Any other colour leaves the
    // cell empty.
    for (const auto& [rank, seat] : seats) {
        if (seat.colour == QLatin1String("W") || seat.colour == QLatin1String("B"))
            continue;
        QString why = seat.colour == QLatin1String("-") ? QStringLiteral("Bye") : QString();
        if (const auto a = absent.find(rank); a != absent.end() && !a->second.plays(round))
            why = absenceText(a->second, round);
        rows.push_back({QString(), seat.name, QString::number(rank), score(seat.score), why,
                        QString(), QString()});
    }
    return rows;
}

// One row per record, in the order sectionRound returns them, always with the same number of cells
// as gridHeadings.
std::vector<QStringList> gridRows(Database& db, int section, int round)
{
    std::vector<QStringList> rows;
    if (!tournamentdatabase::hasRound(db, round))
        return rows;
    Statement st = roundrecords::sectionRound(db, section, round);
    while (st.step()) {
        const QString colour = st.text(column::Colour).trimmed();
        QStringList cells{st.text(column::LastName) + QStringLiteral(", ") +
                              st.text(column::FirstName),
                          st.text(column::Rank), st.text(column::Rating)};
        if (colour == QLatin1String("W") || colour == QLatin1String("B")) {
            const bool white = colour == QLatin1String("W");
            cells << (white ? QStringLiteral("White") : QStringLiteral("Black"))
                  << st.text(column::OpponentLastName) + QStringLiteral(", ") +
                         st.text(column::OpponentFirstName)
                  << st.text(column::OpponentRank) << st.text(column::OpponentRating)
                  << (white ? QStringLiteral("Black") : QStringLiteral("White"));
        } else {
            // A player without a game gets "Bye" or an empty COLOR cell, plus four empty cells, so
            // the row still has eight cells.
            cells << (colour == QLatin1String("-") ? QStringLiteral("Bye") : QString()) << QString()
                  << QString() << QString() << QString();
        }
        rows.push_back(cells);
    }
    return rows;
}

} // namespace sectionpairing
