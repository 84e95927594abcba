/*
 * Checks a paired round against the round fields as stored. load reads one Entry per player of the
 * section, with this round's colour, opponent, board and score and the opponents and byes of every
 * earlier round. check walks the entries: it sends each game to checkGame and sorts the rest into
 * byes, absentees and players without a game, collecting problems and score gaps in a Report. A
 * player without a game gets the reason the pairing recorded, or else one that reasonFromData
 * reads from who else is free. ReasonObserver sits in the pairing's observer chain, passing every
 * event on and recording a reason for each player withoutGame reports, so its reasons() can be
 * handed to check afterwards.
 */
#include "rounds/pairingcheck.h"

#include "platform/database.h"
#include "rounds/attendance.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <algorithm>
#include <cmath>

namespace column = roundrecords::column;

namespace pairingcheck {
namespace {

// The texts reasonFromData gives when every free player is ruled out, either by an earlier meeting
// or by sharing his school.
const QString kMetEveryone = QStringLiteral("met every remaining player");
const QString kSameSchool = QStringLiteral("same school");

// One player's record of the checked round, holding only what the checks below read; load fills it
// and nothing after load changes it.
struct Entry {
    int rank = 0;
    QString name;
    QString schoolCode;
    QString colour;           // this round's, trimmed: "W", "B", "-" or empty
    int opponent = 0;         // this round's opponent rank
    QVariant board;           // this round's board, null when none
    double scoreBefore = 0;   // the running total before the round
    std::vector<int> earlier; // opponent of rounds 1 to round - 1 when a game was played, else 0
    std::vector<int> earlierByes; // the earlier rounds with a bye
    bool absent = false;          // withdrawn, a requested bye or not yet entered: no game due

    // Only W and B count as a game; a bye ("-"), an empty colour or any other text does not.
    bool playing() const { return colour == QLatin1String("W") || colour == QLatin1String("B"); }
    // The name and starting rank every message uses, as "Last, First (7)".
    QString label() const { return QStringLiteral("%1 (%2)").arg(name).arg(rank); }
};

// The part of the school before its first '-', trimmed: "ABC-North" gives "ABC", and a school
// without '-' is kept whole. Two players with the same non-empty code count as one school in
// reasonFromData.
QString schoolCode(const QString& school)
{
    return school.section(QLatin1Char('-'), 0, 0).trimmed();
}

// Builds one Entry per record the section's round query yields, in its order. A player without an
// attendance record is taken as present. Earlier rounds sit two columns each from EarlierFrom,
// colour then opponent rank: for round 3, round 1 is at EarlierFrom and EarlierFrom + 1, and round
// 2 at EarlierFrom + 2 and + 3.
std::vector<Entry> load(Database& db, int section, int round)
{
    Statement st = roundrecords::sectionRound(db, section, round, {.earlier = true});
    const std::map<int, attendance::Attendance> attending = attendance::section(db, section);
    std::vector<Entry> out;
    while (st.step()) {
        Entry e;
        e.rank = static_cast<int>(st.integer(column::Rank));
        const auto a = attending.find(e.rank);
        e.absent = a != attending.end() && !a->second.plays(round);
        e.name = st.text(column::LastName) + QStringLiteral(", ") + st.text(column::FirstName);
        e.schoolCode = schoolCode(st.text(column::School));
        e.colour = st.text(column::Colour).trimmed().toUpper();
        e.opponent = static_cast<int>(st.integer(column::OpponentRank));
        e.board = st.value(column::Board);
        e.scoreBefore = st.real(column::ScoreBefore);
        for (int k = 1; k < round; ++k) {
            const int c = column::EarlierFrom + 2 * (k - 1);
            const QString colour = st.text(c).trimmed().toUpper();
            const bool played = colour == QLatin1String("W") || colour == QLatin1String("B");
            // A round without a game keeps its place as 0, so index k - 1 is always round k and
            // checkGame can name the round from the index.
            e.earlier.push_back(played ? static_cast<int>(st.integer(c + 1)) : 0);
            // Only "-" counts as a bye; an empty or other colour in an earlier round is neither
            // game nor bye.
            if (colour == QLatin1String("-"))
                e.earlierByes.push_back(k);
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Linear search by starting rank; null when no entry has it, which checkGame reports as an
// opponent outside the section.
const Entry* byRank(const std::vector<Entry>& entries, int rank)
{
    for (const Entry& e : entries) {
        if (e.rank == rank)
            return &e;
    }
    return nullptr;
}

// Two records without a board both read "none" and so count as the same board.
QString boardText(const QVariant& board)
{
    return board.isNull() ? QStringLiteral("none") : board.toString();
}

QString points(double score)
{
    return QString::number(score, 'f', 1);
}

// Each game once, from the record of its lower rank (or of the only record that names it).
void checkGame(const std::vector<Entry>& entries, const Entry& e, Report& report)
{
    QStringList& problems = report.problems;
    const Entry* o = byRank(entries, e.opponent);
    if (o == nullptr) {
        problems << QStringLiteral("%1 is paired with rank %2, who is not in the section")
                        .arg(e.label())
                        .arg(e.opponent);
        return;
    }
    // A record naming someone who plays no game or names another is reported from the naming side,
    // before the rank test below, so the fault shows even when that side has the higher rank.
    if (!o->playing() || o->opponent != e.rank) {
        problems << QStringLiteral("%1 names %2 as opponent, who does not name him back")
                        .arg(e.label(), o->label());
        return;
    }
    // From here both records name each other, so the remaining checks run once per game, from the
    // lower rank's side.
    if (o->rank < e.rank)
        return;
    if (o->colour == e.colour) {
        problems << QStringLiteral("%1 and %2 both have %3")
                        .arg(e.label(), o->label(),
                             e.colour == QLatin1String("W") ? QStringLiteral("White")
                                                            : QStringLiteral("Black"));
    }
    if (boardText(e.board) != boardText(o->board)) {
        problems << QStringLiteral("%1 and %2 have different boards (%3 and %4)")
                        .arg(e.label(), o->label(), boardText(e.board), boardText(o->board));
    }
    // Exactly one point apart is no gap: 2.0 against 1.0 passes, while 2.5 against 1.0 is listed.
    if (std::abs(e.scoreBefore - o->scoreBefore) > 1.0) {
        report.scoreGaps << QStringLiteral("board %1: %2 %3 against %4 %5")
                                .arg(boardText(e.board), e.label(), points(e.scoreBefore),
                                     o->label(), points(o->scoreBefore));
    }
    // Index k holds round k + 1; a pair that met in two earlier rounds gives one problem per
    // meeting.
    for (std::size_t k = 0; k < e.earlier.size(); ++k) {
        if (e.earlier[k] == o->rank) {
            problems << QStringLiteral("%1 and %2 met already in round %3")
                            .arg(e.label(), o->label())
                            .arg(k + 1);
        }
    }
}

// Read from the data: the other players left without a game are the ones he could have had.
QString reasonFromData(const std::vector<Entry>& entries, const Entry& e)
{
    bool anyLeft = false;
    bool sameSchool = false;
    for (const Entry& o : entries) {
        // Only players also left without a game count as free: anyone with a colour (playing or on
        // a bye) or absent is skipped.
        if (o.rank == e.rank || !o.colour.isEmpty() || o.absent)
            continue;
        anyLeft = true;
        const bool met = std::find(e.earlier.begin(), e.earlier.end(), o.rank) != e.earlier.end();
        if (met)
            continue;
        // The first free player he has not met and who is not of his school ends the search at
        // once; a shared school only decides when no such player exists.
        if (!e.schoolCode.isEmpty() && e.schoolCode == o.schoolCode)
            sameSchool = true;
        else
            return QStringLiteral("not paired although %1 was free").arg(o.label());
    }
    // So a player with one old opponent and one schoolmate free gets the school reason, and one
    // whose only free players are old opponents gets kMetEveryone.
    if (sameSchool)
        return kSameSchool;
    return anyLeft ? kMetEveryone : QStringLiteral("no player left to pair with");
}

} // namespace

QString noLegalOpponent()
{
    return QStringLiteral("no legal opponent remains for him");
}

QString allWell()
{
    return QStringLiteral("Pairing checked: no repeat opponents, one bye at most, colours legal, "
                          "every player paired");
}

QString Report::line() const
{
    return ok() ? allWell()
                : QStringLiteral("Pairing check: ") + problems.join(QStringLiteral("; "));
}

QString Report::gapsLine() const
{
    return scoreGaps.isEmpty()
               ? QString()
               : QStringLiteral("More than a point apart: ") + scoreGaps.join(QStringLiteral("; "));
}

Report check(Database& db, int section, int round, const Reasons& reasons)
{
    Report report;
    // Without the round's fields nothing can be read; the report then holds this one problem and
    // is not ok.
    if (!tournamentdatabase::hasRound(db, round)) {
        report.problems << QStringLiteral("round %1 has no fields to check").arg(round);
        return report;
    }
    const std::vector<Entry> entries = load(db, section, round);
    QStringList byes;
    QStringList unpaired;
    for (const Entry& e : entries) {
        if (e.playing()) {
            checkGame(entries, e, report);
        } else if (e.absent) {
            continue;
        } else if (e.colour == QLatin1String("-")) {
            byes << e.label();
            // Only the first earlier bye is named, however many he had.
            if (!e.earlierByes.empty()) {
                report.problems << QStringLiteral("%1 had a bye already in round %2")
                                       .arg(e.label())
                                       .arg(e.earlierByes.front());
            }
        } else {
            // A reason the pairing recorded wins over one read from the data.
            const auto given = reasons.find(e.rank);
            unpaired << QStringLiteral("%1 without a game: %2")
                            .arg(e.label(), given != reasons.end() ? given->second
                                                                   : reasonFromData(entries, e));
        }
    }
    // Byes are counted over the whole section: two or more give a single problem naming all of
    // them.
    if (byes.size() > 1)
        report.problems << QStringLiteral("more than one bye: ") + byes.join(QStringLiteral(", "));
    // Players without a game come after the game and bye problems, in entry order.
    report.problems << unpaired;
    return report;
}

// Every event but withoutGame only passes on to next_, when one is set.
void ReasonObserver::pairingOrder(int round, const std::vector<SwissPlayer>& players)
{
    if (next_)
        next_->pairingOrder(round, players);
}

void ReasonObserver::bye(const SwissPlayer& player)
{
    if (next_)
        next_->bye(player);
}

void ReasonObserver::carried(double previousScore, double groupScore, const Players& carried,
                             const Players& group)
{
    if (next_)
        next_->carried(previousScore, groupScore, carried, group);
}

void ReasonObserver::split(double groupScore, const Players& top, const Players& bottom)
{
    if (next_)
        next_->split(groupScore, top, bottom);
}

void ReasonObserver::offers(const SwissPlayer& player, const std::vector<SwissOffer>& offers)
{
    if (next_)
        next_->offers(player, offers);
}

void ReasonObserver::secondPass(const Players& carried)
{
    if (next_)
        next_->secondPass(carried);
}

void ReasonObserver::exchange(const SwissPair& undone, const SwissPlayer& first,
                              const SwissPlayer& second)
{
    if (next_)
        next_->exchange(undone, first, second);
}

void ReasonObserver::pairWritten(const SwissPair& pair, const SwissPlayer& white,
                                 const SwissPlayer& black)
{
    if (next_)
        next_->pairWritten(pair, white, black);
}

void ReasonObserver::repaired(const std::vector<SwissPair>& undone, const Players& seated)
{
    if (next_)
        next_->repaired(undone, seated);
}

void ReasonObserver::byeMoved(const SwissPlayer& from, const SwissPlayer& to)
{
    if (next_)
        next_->byeMoved(from, to);
}

void ReasonObserver::scoreGroup(double score, const Players& group)
{
    if (next_)
        next_->scoreGroup(score, group);
}

void ReasonObserver::floated(const SwissPlayer& player, const SwissPlayer& opponent,
                             const QString& why)
{
    if (next_)
        next_->floated(player, opponent, why);
}

// Both pairing methods seat the most players the allowed pairs can: whoever is left has no
// opponent he may meet who is not needed elsewhere.
void ReasonObserver::withoutGame(const Players& players)
{
    if (next_)
        next_->withoutGame(players);
    // Recorded after passing the event on. A rank reported again keeps the same reason, and
    // reasons_ is never cleared, so one observer used for two pairings holds the ranks of both.
    for (const SwissPlayer* p : players)
        reasons_[p->rank] = noLegalOpponent();
}

void ReasonObserver::finished(const SwissResult& result)
{
    if (next_)
        next_->finished(result);
}

} // namespace pairingcheck
