#pragma once

#include "teams/handicaptable.h"
#include "teams/teamlist.h"

#include <QStringList>
#include <optional>

class Printer;

// The two printouts of the team builder: the run sheet of the team list and the exception
// report. Positions in twips from the top left of the printable area, font "Courier New".
namespace teamprints {

constexpr int kTeamsPerPage = 33;
constexpr int kReportLinesPerPage = 40;
constexpr double kNameWidth = 3120;

// "Open Roping" for 99, else "#  " + number + "  Roping".
QString ropingTitle(double ropingNumber);

// The team's handicap as the run sheet prints it: "-" and the entry result posting applies to
// the team's rating total; empty when there is none.
QString handicapText(const HandicapTable& table, const Team& team);

// Shortens a name character by character from the end until it fits the width.
QString fitted(const Printer& printer, QString name, double width);

// handicaps: the event's handicap table, or nothing (also for an open roping).
void printRunSheet(Printer& printer, const QString& eventName, double ropingNumber,
                   const TeamList& teams, const std::optional<HandicapTable>& handicaps);

void printExceptionReport(Printer& printer, const QString& eventName, double ropingNumber,
                          const QStringList& lines);

} // namespace teamprints
