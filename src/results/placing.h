#pragma once

#include "results/resultrows.h"

#include <QString>
#include <optional>

// The go-rounds of an event, as its progressive file keeps them.
struct GoRoundState {
    static constexpr int kMaxProgressions = 9;
    int progressions = 1;
    int current = 1;

    // A count set below the current go-round would leave the event without a last go-round;
    // such an event counts as in its last go-round.
    bool isLast() const { return current >= progressions; }
    bool operator==(const GoRoundState&) const = default;
};

namespace progressivefile {

// The line a new event starts with.
QString initialLine();                   // ";1;1"
QString line(const GoRoundState& state); // "; 3; 2"

// Nothing when the file does not exist. Values outside their ranges are brought into them.
std::optional<GoRoundState> read(const QString& path);
bool writeInitial(const QString& path, QString* error = nullptr);
bool write(const QString& path, const GoRoundState& state, QString* error = nullptr);

} // namespace progressivefile

namespace placing {

// "End Round  1 of 3", or "Determine Winner" in the last go-round.
QString roundCaption(const GoRoundState& state);
// The caption after the progressive screen: "Complete Rnd 1" or "Determine Winner".
QString completeCaption(const GoRoundState& state);

// The cumulative total a row ranks by: its earlier go-rounds plus this one's total; 999 for a
// team without a time in a single go-round.
double rankingTotal(const ResultRow& row, bool singleGoRound);

// "000.000" + " ; " + columns + C: the text a row was ranked by.
QString rankingLine(const ResultRow& row, double cumulative);

// A row of the current go-round as the ranking shows it: the cumulative total in the cumulative
// column and, in the last go-round, in the total column when larger (an untimed 999 as 0).
ResultRow rankedRow(const ResultRow& posted, const GoRoundState& state);

// Ranks the rows of the current go-round by cumulative total, lowest first, equal totals by
// team number text. With several progressions teams without a time drop out. In the last
// go-round the total shows the cumulative total when larger, and an untimed 999 shows as 0.
ResultRows rank(const ResultRows& rows, const GoRoundState& state);

// The rows the next go-round starts with: ranked order, no time, penalty or total.
ResultRows nextGoRound(const ResultRows& ranked);

} // namespace placing
