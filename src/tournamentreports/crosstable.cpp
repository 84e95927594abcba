/*
 * Builds a section's crosstable from its stored rounds and renders it as text lines, an export
 * table or a printout. read fetches each player's rank, ID and round fields with one query. build
 * then orders the lines by the ranked standings, numbers them from 1, and turns each stored round
 * into a cell through playerround::read, carrying the running total from round to round. The
 * renderers map each cell's opponent rank to that opponent's line number through linesByRank, so
 * the codes name lines rather than ranks. The printout measures every line first and uses one font
 * size for the whole table.
 */
#include "tournamentreports/crosstable.h"

#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/tournamentprint.h"

#include <algorithm>
#include <cmath>

using reporttext::exactly;
using reporttext::fullName;
using reporttext::oneDecimal;

namespace crosstable {

namespace {

// A rank missing from `absent` plays every round; otherwise its Attendance decides. cellsOf asks
// this about the opponent of each round.
bool plays(const std::map<int, attendance::Attendance>& absent, int rank, int round)
{
    const auto a = absent.find(rank);
    return a == absent.end() || a->second.plays(round);
}

// The rounds of one player, through round `rounds`.
std::vector<Cell> cellsOf(const PlayerRecord& p, int rounds,
                          const std::map<int, attendance::Attendance>& absent)
{
    std::vector<Cell> cells;
    const auto a = absent.find(p.rank);
    const attendance::Attendance* sitOut = a == absent.end() ? nullptr : &a->second;
    // The total carried into each round changes only when a round stores a total, so a round
    // without one passes the last total on. Totals 1.0, none and 2.0 give the three reads running
    // values of 0, 1.0 and 1.0.
    double running = 0;
    for (int round = 1; round <= rounds; ++round) {
        // Rounds past the end of the record read as an empty record, so every line gets exactly
        // `rounds` cells.
        const RoundRecord r =
            round <= int(p.rounds.size()) ? p.rounds[size_t(round - 1)] : RoundRecord{};
        cells.push_back(
            playerround::read(r, sitOut, round, running, plays(absent, r.opponentRank, round)));
        if (r.totalScore)
            running = *r.totalScore;
    }
    return cells;
}

// The highest round in which any player has a colour, or 0 when nobody has one. One player
// coloured in rounds 1 to 3 and another in rounds 1 and 2 give 3.
int roundsPaired(const std::vector<PlayerRecord>& records)
{
    int last = 0;
    for (const PlayerRecord& p : records)
        for (int k = 0; k < int(p.rounds.size()); ++k)
            if (!p.rounds[size_t(k)].color.isEmpty())
                last = std::max(last, k + 1);
    return last;
}

std::map<int, int> linesByRank(const Table& table)
{
    std::map<int, int> out;
    for (const Line& l : table.lines)
        out[l.entry.rank] = l.number;
    return out;
}

// Each round column is one character wider than this, so a code of up to five characters keeps a
// blank before it.
constexpr int kCodeWidth = 5;

QStringList headers(int rounds)
{
    QStringList h{QStringLiteral("No."), QStringLiteral("Player"), QStringLiteral("Rating")};
    for (int round = 1; round <= rounds; ++round)
        h << QStringLiteral("Rd %1").arg(round);
    h << QStringLiteral("Score") << QStringLiteral("MMed") << QStringLiteral("Solk")
      << QStringLiteral("Cum") << QStringLiteral("OpCm");
    return h;
}

} // namespace

// Line numbers follow the order of `ranked`. A ranked player without a record gets an empty one
// with his rank, so all his cells read as empty rounds. Records of players not in `ranked` are
// left out.
Table build(const std::vector<standings::Entry>& ranked, const std::vector<PlayerRecord>& records,
            const std::map<int, attendance::Attendance>& absent)
{
    Table table;
    table.rounds = roundsPaired(records);
    std::map<int, const PlayerRecord*> byRank;
    for (const PlayerRecord& p : records)
        byRank[p.rank] = &p;
    for (const standings::Entry& e : ranked) {
        Line line{int(table.lines.size()) + 1, e, {}, {}};
        const auto found = byRank.find(e.rank);
        const PlayerRecord p =
            found == byRank.end() ? PlayerRecord{e.rank, {}, {}} : *found->second;
        line.uscfId = p.uscfId;
        line.cells = cellsOf(p, table.rounds, absent);
        table.lines.push_back(std::move(line));
    }
    return table;
}

Table read(Database& db, int section)
{
    const int stored = tournamentdatabase::roundsWithFields(db);
    namespace every = roundrecords::every;
    Statement st = roundrecords::everyRound(db, section, stored, true);
    std::vector<PlayerRecord> records;
    while (st.step()) {
        PlayerRecord p{int(st.integer(every::Rank)), st.text(every::UscfId).trimmed(), {}};
        // Reads through the round after the player's current one, but never past the stored
        // rounds. With 5 rounds stored and current round 2, rounds 1 to 3 are read.
        const int last = std::min(stored, int(st.integer(every::CurrentRound)) + 1);
        for (int round = 1; round <= last; ++round) {
            // Each round takes GamesPerRound columns from RoundsFrom on, so round 3 starts at
            // RoundsFrom + 2 × GamesPerRound.
            const int c = every::RoundsFrom + every::GamesPerRound * (round - 1);
            const int opponent = c + every::RoundOpponent;
            RoundRecord r{st.text(c + every::RoundColour).trimmed().toUpper(),
                          st.isNull(opponent) ? 0 : int(st.integer(opponent)),
                          st.text(c + every::RoundStatus).trimmed().toUpper(),
                          st.text(c + every::RoundGame), std::nullopt};
            // A null total leaves totalScore unset, so cellsOf keeps the running total from the
            // round before.
            if (!st.isNull(c + every::RoundTotal))
                r.totalScore = st.real(c + every::RoundTotal);
            p.rounds.push_back(r);
        }
        records.push_back(std::move(p));
    }
    return build(standings::rank(standings::sectionPlayers(db, section)), records,
                 attendance::section(db, section));
}

QString code(const Cell& cell, const std::map<int, int>& lineOfRank)
{
    const auto opponent = [&] {
        const auto found = lineOfRank.find(cell.opponentRank);
        return found == lineOfRank.end() ? QString() : QString::number(found->second);
    };
    const QString letter = playerround::letter(cell);
    const bool game = cell.outcome == Outcome::Win || cell.outcome == Outcome::Loss ||
                      cell.outcome == Outcome::Draw || cell.outcome == Outcome::ForfeitWin;
    return game ? letter + opponent() : letter;
}

QStringList codes(const Table& table, const Line& line)
{
    const std::map<int, int> lines = linesByRank(table);
    QStringList out;
    for (const Cell& c : line.cells)
        out << code(c, lines);
    return out;
}

QString headingLine(int rounds)
{
    // The fixed columns are 40 characters wide, matching textLine's 5 + 2 + 26 + 7. Each round
    // label takes the same six characters as a code. The tail's widths of 7, 6, 6, 6 and 6 match
    // textLine's oneDecimal widths.
    QString text = QStringLiteral("  No.  Player's Full Name         Rating");
    for (int round = 1; round <= rounds; ++round)
        text += QStringLiteral("Rd %1").arg(round).rightJustified(kCodeWidth + 1);
    return text + QStringLiteral("  Score  MMed  Solk   Cum  OpCm");
}

QString textLine(const Table& table, const Line& line)
{
    const standings::Entry& e = line.entry;
    QString text = QString::number(line.number).rightJustified(5) + QStringLiteral("  ") +
                   exactly(fullName(e.lastName, e.firstName), 26) +
                   QString::number(e.rating).rightJustified(7);
    for (const QString& c : codes(table, line))
        text += c.rightJustified(kCodeWidth + 1);
    return text + oneDecimal(e.score, 7) + oneDecimal(e.modifiedMedian, 6) +
           oneDecimal(e.solkoff, 6) + oneDecimal(e.cumulative, 6) +
           oneDecimal(e.opponentsCumulative, 6);
}

ExportTable exportTable(const Table& table, const QString& caption)
{
    ExportTable out{caption, headers(table.rounds), {}};
    for (const Line& line : table.lines) {
        const standings::Entry& e = line.entry;
        QStringList row{QString::number(line.number), fullName(e.lastName, e.firstName),
                        QString::number(e.rating)};
        row << codes(table, line);
        row << oneDecimal(e.score) << oneDecimal(e.modifiedMedian) << oneDecimal(e.solkoff)
            << oneDecimal(e.cumulative) << oneDecimal(e.opponentsCumulative);
        out.rows << row;
    }
    return out;
}

void print(Printer& printer, const tournamentprint::Heading& heading, const Table& table)
{
    QStringList lines{headingLine(table.rounds)};
    for (const Line& line : table.lines)
        lines << textLine(table, line);
    const double size =
        reporttext::fittingSize(printer, reporttext::courier(12), lines, printer.pageWidth(), 5);
    // The page-heading callback sets the fitted size and prints the column heading and an empty
    // line, which is why the loop below starts at index 1.
    tournamentprint::Pages pages(printer, heading, [&lines, size](auto& p) {
        p.printer().setFont(reporttext::courier(size));
        p.line(lines.first());
        p.emptyLine();
    });
    for (qsizetype i = 1; i < lines.size(); ++i) {
        pages.entry(1);
        pages.line(lines[i]);
    }
    pages.finish();
}

void print(PrintService& printing, tournamentprint::Heading heading, Database& db, int section,
           const QString& sectionTitle)
{
    const Table table = read(db, section);
    heading.title =
        QStringLiteral("Crosstable - ") + tournamentprint::sectionName(section, sectionTitle);
    auto printer = printing.open(tournamentprint::jobTitle(heading.tournament, heading.title));
    print(*printer, heading, table);
}

} // namespace crosstable
