/*
 * Turns one player's round fields and his attendance into a Reading, then renders a Reading as a
 * crosstable letter or a report-file code. read checks attendance first, so a withdrawal or an
 * absence outranks whatever the fields say. After that a "-" colour makes a bye, and a "W" or "B"
 * colour with an opponent becomes a game judged by its posted points. letter and reportCode look
 * only at the Reading, so every caller that reads the same fields prints the same outcome.
 */
#include "tournamentreports/playerround.h"

#include <QStringList>
#include <algorithm>

namespace playerround {

namespace {

// A posted game's points from its text "B03 1.0/0.0;...": White's, then Black's.
std::optional<double> postedPoints(const QString& workArea, bool white)
{
    // Only the text before the first ";" counts, and the points follow its first blank: "B03
    // 1.0/0.0" gives "1.0/0.0", so White reads 1.0 and Black 0.0. The result is empty when there
    // is no blank, when there are not exactly two "/" parts, or when the chosen part is not a
    // number; the caller then falls back to the running total.
    const QString half = workArea.section(u';', 0, 0);
    const qsizetype blank = half.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    const QStringList points = half.mid(blank + 1).split(u'/');
    if (points.size() != 2)
        return std::nullopt;
    bool ok = false;
    const double value = points[white ? 0 : 1].trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The points come from the attendance record for the round, not from the fields. Withdrawal is
// tested first, so it wins over a requested bye. When no kind matches, the outcome stays Unplayed,
// the Reading's default.
Reading absent(const attendance::Attendance& a, int round)
{
    Reading reading;
    reading.points = a.points(round);
    const std::optional<attendance::Absence> absence = a.absence(round);
    if (a.withdrawnIn(round) || (absence && absence->kind == attendance::Kind::Withdrawn))
        reading.outcome = Outcome::Withdrawn;
    else if (absence && absence->kind == attendance::Kind::RequestedBye)
        reading.outcome = Outcome::RequestedBye;
    else if (absence && absence->kind == attendance::Kind::MissedBeforeEntry)
        reading.outcome = Outcome::LateEntry;
    return reading;
}

Reading game(const Fields& r, double before, bool opponentPlays)
{
    Reading reading;
    reading.color = r.color;
    reading.opponentRank = r.opponentRank;
    // Until the status is "C" the game reads InPlay with no points, but it keeps its colour and
    // opponent.
    if (r.status != QLatin1String("C")) {
        reading.outcome = Outcome::InPlay;
        return reading;
    }
    std::optional<double> points = postedPoints(r.workArea, r.color == QLatin1String("W"));
    // When the work area gives no points, the rise in the running total is used instead: a total
    // of 3.5 with 2.5 before gives 1.0.
    if (!points && r.totalScore)
        points = *r.totalScore - before;
    reading.points = points.value_or(0);
    // A missing opponent makes a ForfeitWin whatever the points. Otherwise 1 or more is a win,
    // anything above 0 (0.5) is a draw, and 0 is a loss.
    if (!opponentPlays)
        reading.outcome = Outcome::ForfeitWin;
    else if (reading.points >= 1)
        reading.outcome = Outcome::Win;
    else if (reading.points > 0)
        reading.outcome = Outcome::Draw;
    else
        reading.outcome = Outcome::Loss;
    return reading;
}

} // namespace

Reading read(const Fields& r, const attendance::Attendance* sitOut, int round, double before,
             bool opponentPlays)
{
    // Attendance is checked before the colour, so a player who sits the round out reads as absent
    // even when his fields show a game.
    if (sitOut && !sitOut->plays(round)) {
        Reading reading = absent(*sitOut, round);
        // A scheduled game he did not come to (a round robin's forfeit) keeps its opponent.
        if (r.status == QLatin1String("C") && r.opponentRank > 0) {
            reading.opponentRank = r.opponentRank;
            reading.color = r.color;
        }
        return reading;
    }
    if (r.color == QLatin1String("-")) {
        Reading reading;
        reading.outcome = Outcome::Bye;
        // A bye scores the rise in the running total, clamped at 0; without a total it scores 0.
        reading.points = r.totalScore ? std::max(0.0, *r.totalScore - before) : 0;
        return reading;
    }
    if ((r.color == QLatin1String("W") || r.color == QLatin1String("B")) && r.opponentRank > 0)
        return game(r, before, opponentPlays);
    // Any other case gives the default Reading: Unplayed, with no opponent and no points. This
    // covers an empty colour, and "W" or "B" without an opponent.
    return {};
}

bool satOut(const Reading& reading)
{
    return reading.outcome == Outcome::RequestedBye || reading.outcome == Outcome::LateEntry ||
           reading.outcome == Outcome::Withdrawn;
}

QString letter(const Reading& reading)
{
    switch (reading.outcome) {
    case Outcome::Win:
        return QStringLiteral("W");
    case Outcome::Loss:
        return QStringLiteral("L");
    case Outcome::Draw:
        return QStringLiteral("D");
    case Outcome::ForfeitWin:
        return QStringLiteral("X");
    case Outcome::Bye:
        return QStringLiteral("B");
    case Outcome::RequestedBye:
        return QStringLiteral("H");
    case Outcome::LateEntry:
        // A late entry's round reads H when it gave points and U when it gave none.
        return reading.points > 0 ? QStringLiteral("H") : QStringLiteral("U");
    case Outcome::Unplayed:
        return QStringLiteral("U");
    case Outcome::Withdrawn:
        return QStringLiteral("-");
    case Outcome::InPlay:
        break;
    }
    // Only InPlay reaches this line, and it gives an empty string.
    return {};
}

QChar reportCode(const Reading& reading)
{
    switch (reading.outcome) {
    case Outcome::Win:
        return u'1';
    case Outcome::Loss:
        return u'0';
    case Outcome::Draw:
        return u'=';
    case Outcome::ForfeitWin:
        return u'+';
    case Outcome::InPlay:
        return u' ';
    case Outcome::Bye:
        // Readers score U as a win unless told otherwise, so only a full-point bye keeps it.
        if (reading.points >= 1)
            return u'U';
        break;
    case Outcome::RequestedBye:
    case Outcome::LateEntry:
    case Outcome::Unplayed:
    case Outcome::Withdrawn:
        break;
    }
    // This is reached by the rounds without a game and by a bye under a full point. An opponent
    // with 0 points is the loser's side of a forfeit, because read keeps the opponent of a missed
    // scheduled game. Every other round goes by its points: F for 1 or more, H above 0, Z
    // otherwise, so a half-point bye gives H.
    if (reading.outcome != Outcome::Bye && reading.opponentRank > 0 && reading.points == 0)
        return u'-'; // the other side of a forfeit win
    return reading.points >= 1 ? u'F' : reading.points > 0 ? u'H' : u'Z';
}

} // namespace playerround
