#pragma once

#include "platform/database.h"
#include "platform/printer.h"
#include "tournamentreports/tournamentprint.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// A section's players by score, ties broken in the US scholastic order: Modified Median,
// Solkoff, Cumulative, Opponents' Cumulative, then rating. How byes count is written down in
// the README ("Standings and tie-breaks").
namespace standings {

// One round of a player as the round fields hold it.
struct PlayedRound {
    QString color;                    // "W", "B", "-" (bye) or empty (not paired)
    int opponentRank = 0;             // 0 when there is no opponent
    std::optional<double> totalScore; // set once the result is posted
    bool absent = false;              // not played: withdrawn, a requested bye, before a late entry
};

struct Player {
    int rank = 0;
    QString lastName;
    QString firstName;
    int rating = 0;
    double score = 0;
    std::vector<PlayedRound> rounds; // from round 1
    bool withdrawn = false;
};

struct Entry {
    int place = 0; // equal for players tied on everything
    int rank = 0;
    QString lastName;
    QString firstName;
    int rating = 0;
    double score = 0;
    double modifiedMedian = 0;
    double solkoff = 0;
    double cumulative = 0;
    double opponentsCumulative = 0;
    bool withdrawn = false;
};

// Ordered best first.
std::vector<Entry> rank(const std::vector<Player>& players);

// The section's placed players with their rounds 1 to their current round + 1.
std::vector<Player> sectionPlayers(Database& db, int section);

// One printed row, and the headings above the rows, aligned with it.
QString headingLine();
QString entryLine(const Entry& entry);

// In type small enough that the longest line fits the page.
void print(Printer& printer, const tournamentprint::Heading& heading,
           const std::vector<Entry>& entries);

// "Standings" of the section screen: the section's standings under the tournament's heading.
void print(PrintService& printing, tournamentprint::Heading heading, Database& db, int section,
           const QString& sectionTitle);

} // namespace standings
