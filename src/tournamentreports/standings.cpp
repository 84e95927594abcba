/*
 * Reads every round of a section's players, works out the tie-breaks, sorts the players into
 * standings and prints them. sectionPlayers turns database rows into Players whose rounds are
 * marked absent through playerround. rank computes each Entry's tie-breaks from the opponents' own
 * Players, so an opponent must be in the same list to count. print lays the entries out in the
 * largest Courier size that fits the page width.
 */
#include "tournamentreports/standings.h"

#include "rounds/attendance.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/playerround.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/tournamentprint.h"

#include <algorithm>
#include <map>
#include <tuple>

using reporttext::exactly;
using reporttext::fullName;
using reporttext::oneDecimal;
using reporttext::ratingText;

namespace standings {

namespace {

bool isGame(const PlayedRound& r)
{
    // A game also needs a posted running total, so an unposted game counts toward no tie-break.
    return (r.color == QLatin1String("W") || r.color == QLatin1String("B")) && r.opponentRank > 0 &&
           r.totalScore.has_value();
}

bool isBye(const PlayedRound& r)
{
    return r.color == QLatin1String("-");
}

int byes(const Player& p)
{
    return int(std::count_if(p.rounds.begin(), p.rounds.end(), isBye));
}

// What his byes scored (the section's pairing-bye points, written when each round started).
double byePoints(const Player& p)
{
    // Every round with a total moves the running score, and a bye adds its rise over the score
    // before it, never below 0. With totals 1 and 1.5, where round 2 is a bye, the bye points are
    // 0.5.
    double running = 0;
    double sum = 0;
    for (const PlayedRound& r : p.rounds) {
        if (isBye(r) && r.totalScore)
            sum += std::max(0.0, *r.totalScore - running);
        if (r.totalScore)
            running = *r.totalScore;
    }
    return sum;
}

// The sum of the running scores after each finished round; a bye carries the score on.
double cumulative(const Player& p)
{
    double running = 0;
    double sum = 0;
    for (const PlayedRound& r : p.rounds) {
        // A game, or an absence or bye with a total, sets the running score. A bye without a total
        // adds the score carried on. Other rounds add nothing: an unposted game, an absence
        // without a total, or a round that was not paired. Totals 1, 1 (bye) and 2 give 1 + 1 + 2
        // = 4.
        if (isGame(r) || ((r.absent || isBye(r)) && r.totalScore))
            running = *r.totalScore;
        else if (!isBye(r))
            continue;
        sum += running;
    }
    return sum;
}

// A player's score as his opponents count it: each bye as a draw, whatever it scored.
double adjustedScore(const Player& p)
{
    // Score 3 with one bye that scored 1 gives 3 - 1 + 0.5 = 2.5.
    return p.score - byePoints(p) + 0.5 * byes(p);
}

// Drops the extreme opponents by the player's own result: even score both ends, plus score the
// lowest, minus score the highest; two each from nine games on.
double modifiedMedian(std::vector<double> values, double score)
{
    // Sorting puts the lowest values at the front and the highest at the back. With [0,1,2,3],
    // half is 2. Score 2 drops both ends and gives 1+2 = 3; score 3 drops only the 0 and gives 6;
    // score 1 drops only the 3 and gives 3. The min calls keep short lists from underflowing, and
    // an empty list gives 0.
    std::sort(values.begin(), values.end());
    const int games = int(values.size());
    const int cut = games >= 9 ? 2 : 1;
    const double half = games / 2.0;
    size_t low = 0;
    size_t high = values.size();
    if (score <= half)
        high -= std::min<size_t>(size_t(cut), high);
    if (score >= half)
        low = std::min(size_t(cut), high);
    double sum = 0;
    for (size_t i = low; i < high; ++i)
        sum += values[i];
    return sum;
}

auto keys(const Entry& e)
{
    // Every key compares higher-is-better, rating included.
    return std::make_tuple(e.score, e.modifiedMedian, e.solkoff, e.cumulative,
                           e.opponentsCumulative, e.rating);
}

} // namespace

std::vector<Entry> rank(const std::vector<Player>& players)
{
    // Opponents are looked up by rank; of two players with the same rank, the later one is kept.
    std::map<int, const Player*> byRank;
    for (const Player& p : players)
        byRank[p.rank] = &p;
    std::map<int, double> cumulatives;
    for (const Player& p : players)
        cumulatives[p.rank] = cumulative(p);

    std::vector<Entry> entries;
    for (const Player& p : players) {
        Entry e{0, p.rank, p.lastName, p.firstName, p.rating, p.score, 0, 0, 0, 0, p.withdrawn};
        e.cumulative = cumulatives[p.rank];
        std::vector<double> opponents;
        for (const PlayedRound& r : p.rounds) {
            if (r.absent)
                continue; // no game and no opponent
            if (isBye(r)) {
                opponents.push_back(0); // no opponent: counts as one who scored nothing
                continue;
            }
            if (!isGame(r))
                continue;
            const auto found = byRank.find(r.opponentRank);
            // An opponent who is not in the list counts toward no tie-break.
            if (found == byRank.end())
                continue;
            opponents.push_back(adjustedScore(*found->second));
            e.opponentsCumulative += cumulatives[r.opponentRank];
        }
        for (double s : opponents)
            e.solkoff += s;
        // Byes are in the list as 0, so they can be the opponent cut as the lowest.
        e.modifiedMedian = modifiedMedian(opponents, p.score);
        entries.push_back(e);
    }
    // Best first on all six keys; when every key is equal, the lower starting rank comes first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (keys(a) != keys(b))
            return keys(a) > keys(b);
        return a.rank < b.rank;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool tied = i > 0 && keys(entries[i]) == keys(entries[i - 1]);
        // Tied players take the place above them, so places run 1, 2, 2, 4.
        entries[i].place = tied ? entries[i - 1].place : int(i) + 1;
    }
    return entries;
}

std::vector<Player> sectionPlayers(Database& db, int section)
{
    namespace every = roundrecords::every;
    // Every round of every player in one read.
    const int stored = tournamentdatabase::roundsWithFields(db);
    Statement st = roundrecords::everyRound(db, section, stored);
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    std::vector<Player> players;
    while (st.step()) {
        Player p;
        p.rank = int(st.integer(every::Rank));
        p.lastName = st.text(every::LastName);
        p.firstName = st.text(every::FirstName);
        p.rating = int(st.integer(every::Rating));
        p.score = st.real(every::Score);
        const auto a = absent.find(p.rank);
        const attendance::Attendance* sitOut = a == absent.end() ? nullptr : &a->second;
        if (sitOut)
            p.withdrawn = sitOut->withdrawnFrom > 0;
        // Rounds are built up to one past the current round, so a round now being paired has its
        // slot too.
        const int last = int(st.integer(every::CurrentRound)) + 1;
        for (int round = 1; round <= last; ++round) {
            PlayedRound r;
            // Rounds past the stored ones keep empty fields, but they are still checked for
            // absence below.
            if (round <= stored) {
                // Each round takes ScoresPerRound columns starting at RoundsFrom, so round 1
                // starts at RoundsFrom itself.
                const int c = every::RoundsFrom + every::ScoresPerRound * (round - 1);
                r.color = st.text(c).trimmed().toUpper();
                const int opponent = c + every::RoundOpponent;
                r.opponentRank = st.isNull(opponent) ? 0 : int(st.integer(opponent));
                if (!st.isNull(c + every::RoundTotal))
                    r.totalScore = st.real(c + every::RoundTotal);
            }
            const playerround::Fields fields{r.color, r.opponentRank, {}, {}, r.totalScore};
            // Only attendance decides absence here, so before is 0 and opponentPlays is true: the
            // Reading's points and forfeit state are not used.
            r.absent = playerround::satOut(playerround::read(fields, sitOut, round, 0, true));
            p.rounds.push_back(r);
        }
        players.push_back(std::move(p));
    }
    return players;
}

QString headingLine()
{
    return QStringLiteral("Place  No.  Player's Full Name         Rating  Score  MMed  Solk   "
                          "Cum  OpCm");
}

QString entryLine(const Entry& e)
{
    return QString::number(e.place).rightJustified(5) + QString::number(e.rank).rightJustified(5) +
           QStringLiteral("  ") + exactly(fullName(e.lastName, e.firstName), 26) +
           ratingText(e.rating).rightJustified(7) + oneDecimal(e.score, 7) +
           oneDecimal(e.modifiedMedian, 6) + oneDecimal(e.solkoff, 6) +
           oneDecimal(e.cumulative, 6) + oneDecimal(e.opponentsCumulative, 6) +
           (e.withdrawn ? QStringLiteral("  withdrawn") : QString());
}

void print(Printer& printer, const tournamentprint::Heading& heading,
           const std::vector<Entry>& entries)
{
    QStringList lines{headingLine()};
    for (const Entry& e : entries)
        lines << entryLine(e);
    const double size =
        reporttext::fittingSize(printer, reporttext::courier(12), lines, printer.pageWidth());
    // The callback runs on each new page, so the font is set again and the column heading is
    // repeated there.
    tournamentprint::Pages pages(printer, heading, [size](tournamentprint::Pages& p) {
        p.printer().setFont(reporttext::courier(size));
        p.line(headingLine());
        p.emptyLine();
    });
    // The loop starts at 1 because index 0 is the heading, which the page callback already prints.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        pages.entry(1);
        pages.line(lines[i]);
    }
    pages.finish();
}

void print(PrintService& printing, tournamentprint::Heading heading, Database& db, int section,
           const QString& sectionTitle)
{
    const std::vector<Entry> entries = rank(sectionPlayers(db, section));
    heading.title =
        QStringLiteral("Standings - ") + tournamentprint::sectionName(section, sectionTitle);
    auto printer = printing.open(tournamentprint::jobTitle(heading.tournament, heading.title));
    print(*printer, heading, entries);
}

} // namespace standings
