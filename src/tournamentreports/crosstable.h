#pragma once

#include "platform/database.h"
#include "platform/printer.h"
#include "rounds/attendance.h"
#include "shell/tableexport.h"
#include "tournamentreports/playerround.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// A section's crosstable: one line per player in standings order, each round as a short code
// naming the result and the opponent's line (W12, L5, D3), then score and tie-breaks. The
// window, the printout, the exports and the tournament report file all read this one table.
namespace crosstable {

using Outcome = playerround::Outcome;
using Cell = playerround::Reading;
// One player's rounds as the section's records hold them.
using RoundRecord = playerround::Fields;

struct PlayerRecord {
    int rank = 0;
    QString uscfId;
    std::vector<RoundRecord> rounds; // from round 1
};

struct Line {
    int number = 0; // the line, from 1: what the other lines' codes name
    standings::Entry entry;
    QString uscfId;
    std::vector<Cell> cells; // one per round shown
};

struct Table {
    int rounds = 0; // rounds shown: through the last one anybody is paired in
    std::vector<Line> lines;
};

// Builds the table from the ranked standings, each player's rounds and who sat out which round.
Table build(const std::vector<standings::Entry>& ranked, const std::vector<PlayerRecord>& records,
            const std::map<int, attendance::Attendance>& absent);
Table read(Database& db, int section);

// W12, L5, D3, X7 (forfeit win), B (bye), H (requested bye, or a late entry's round that
// scored), U (no game), "-" (withdrawn); empty while the game is in play.
QString code(const Cell& cell, const std::map<int, int>& lineOfRank);
// Codes of every cell of a line.
QStringList codes(const Table& table, const Line& line);

// The lines of the window and the printout: headings, then one line per player.
QString headingLine(int rounds);
QString textLine(const Table& table, const Line& line);

ExportTable exportTable(const Table& table, const QString& caption);

// In type small enough that the longest line fits the page.
void print(Printer& printer, const tournamentprint::Heading& heading, const Table& table);
// "Crosstable" of the section screen: the section's crosstable under the tournament's heading.
void print(PrintService& printing, tournamentprint::Heading heading, Database& db, int section,
           const QString& sectionTitle);

} // namespace crosstable
