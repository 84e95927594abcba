/*
 * Lays out the run sheet and the exception report page by page on a Printer through the
 * printlayout helpers. Every page repeats the event name and the roping title. Both print
 * functions finish with `endDoc`, so each call produces one complete printout.
 */
#include "teams/teamprints.h"

#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/printlayout.h"
#include "teams/teamdrawing.h"

namespace teamprints {

namespace {

using namespace printlayout;

// The roping title sits 360 twips below the name, measured from the height `centred` returns for
// the name. The column rule positions fall between the heading positions.
void runSheetHead(Printer& printer, const QString& eventName, double ropingNumber)
{
    const double nameHeight = centred(printer, eventName, 720, 24, 18);
    centred(printer, ropingTitle(ropingNumber), 720 + nameHeight + 360, 18, 14);

    tableBox(printer);
    printer.setFont(courier(16));
    at(printer, 945, kHeadingTop, QStringLiteral("Team"));
    at(printer, 3015, kHeadingTop, QStringLiteral("HEADER"));
    at(printer, 6255, kHeadingTop, QStringLiteral("HEELER"));
    printer.setFont(courier(12));
    at(printer, 8550, kHeadingTop, QStringLiteral("Time"));
    at(printer, 9350, kHeadingTop, QStringLiteral("PEN"));
    at(printer, 10020, kHeadingTop, QStringLiteral("HND"));
    at(printer, 10730, kHeadingTop, QStringLiteral("TOT"));
    headingRule(printer);
    columnRules(printer, {1980, 5220, 8460, 9180, 9900, 10620});
}

} // namespace

QString ropingTitle(double ropingNumber)
{
    // This is an exact comparison with the open-roping number.
    if (ropingNumber == teamdrawing::kOpenRoping)
        return QStringLiteral("Open Roping");
    return QStringLiteral("#  ") + numbertext::plainForm(ropingNumber) + QStringLiteral("  Roping");
}

QString handicapText(const HandicapTable& table, const Team& team)
{
    // Example: header "03.5  A" and heeler "05.0  B" give a total of 8.5, which is looked up in
    // the table. A table entry of "2" prints as "-2".
    const double total = entrytext::rating(team.header) + entrytext::rating(team.heeler);
    const QString entry = table.entryForRating(total).trimmed();
    return entry.isEmpty() ? QString() : u'-' + entry;
}

QString fitted(const Printer& printer, QString name, double width)
{
    return printlayout::fitted(printer, std::move(name), width);
}

void printRunSheet(Printer& printer, const QString& eventName, double ropingNumber,
                   const TeamList& teams, const std::optional<HandicapTable>& handicaps)
{
    // Handicaps are left off an open roping even when a table is given.
    const bool withHandicaps = handicaps && ropingNumber != teamdrawing::kOpenRoping;
    runSheetHead(printer, eventName, ropingNumber);
    for (qsizetype i = 0; i < teams.size(); ++i) {
        // After every 33 teams a new page starts with its head repeated. Row tops step 360 twips
        // from 3070, so slot 32 sits at 3070 + 11520 = 14590.
        const int onPage = int(i % kTeamsPerPage);
        if (i > 0 && onPage == 0) {
            printer.newPage();
            runSheetHead(printer, eventName, ropingNumber);
        }
        const Team& team = teams[i];
        const double top = 3070 + 360.0 * onPage;
        printer.setFont(courier(12));
        printer.printAt(820, top, team.number);
        printer.printAt(2100, top, fitted(printer, entrytext::name(team.header), kNameWidth));
        printer.printAt(5340, top, fitted(printer, entrytext::name(team.heeler), kNameWidth));
        if (withHandicaps) {
            const QString handicap = handicapText(*handicaps, team);
            if (!handicap.isEmpty())
                printer.printAt(10020, top, handicap);
        }
        // The rule is skipped only for the last slot of a page. A shorter last page still gets a
        // rule under its final row.
        if (onPage < kTeamsPerPage - 1)
            rowRule(printer, top);
    }
    printer.endDoc();
}

void printExceptionReport(Printer& printer, const QString& eventName, double ropingNumber,
                          const QStringList& lines)
{
    // A heading is printed every 40 lines. The first line goes 720 twips below "Exception Report",
    // and the x position is reset before each line. An empty list prints no page, only `endDoc`.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % kReportLinesPerPage == 0) {
            if (i > 0)
                printer.newPage();
            const double nameHeight = centred(printer, eventName, 720, 24, 18);
            centred(printer, ropingTitle(ropingNumber), 720 + nameHeight + 360, 18, 14);
            const double headingTop = 1800 + nameHeight;
            const double headingHeight =
                centred(printer, QStringLiteral("Exception Report"), headingTop, 16, 14);
            printer.setFont(courier(12));
            printer.moveTo(945, headingTop + headingHeight + 720);
        }
        printer.setCurrentX(945);
        printer.printLine(lines[i]);
    }
    printer.endDoc();
}

} // namespace teamprints
