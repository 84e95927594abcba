#pragma once

#include "teams/teamlist.h"

#include <QList>
#include <QString>
#include <optional>

class HandicapTable;

// One team's line of result posting, as the grid shows it and the result file keeps it.
struct ResultRow {
    QString team;       // team number text
    QString ropingTeam; // "HEADER NAME & HEELER NAME"
    QString time;
    QString penalty;
    QString handicap; // "-" + the handicap, so that adding it subtracts
    QString total;
    QString prize; // shown after the final ranking only; never stored
    QString ratingTotal;
    QString cumulative; // the go-rounds completed before this one
    bool operator==(const ResultRow&) const = default;
};

using ResultRows = QList<ResultRow>;

namespace results {

// The handicap text of a team: "-" and the table entry of its rating total rounded half to
// even; "-0.0" without a table or without an entry.
QString handicapText(const std::optional<HandicapTable>& table, double ratingTotal);

// A total as the grid shows it: a blank and the shortest decimal text.
QString totalText(double value);

// The total right after an entry: time + penalty + handicap once a time above 0 stands,
// otherwise the time alone.
double enteredTotal(const ResultRow& row);
// The total when a go-round is reloaded: time + penalty + handicap whatever the time.
double reloadedTotal(const ResultRow& row);

// The rows of go-round 1 built from the team list.
ResultRows fromTeams(const TeamList& teams, const std::optional<HandicapTable>& table);

} // namespace results

namespace resultfile {

QString line(const ResultRow& row);
ResultRow parse(const QString& line);

// Nothing when the file does not exist.
std::optional<ResultRows> read(const QString& path);
bool write(const QString& path, const ResultRows& rows, QString* error = nullptr);

} // namespace resultfile
