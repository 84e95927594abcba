#include "teams/teamprints.h"

#include "platform/numbertext.h"
#include "platform/printer.h"
#include "teams/teamdrawing.h"

namespace teamprints {

namespace {

constexpr double kCentreWidth = 12240;
constexpr double kWidest = 10800;
constexpr double kTableLeft = 720;
constexpr double kTableTop = 2520;
constexpr double kTableWidth = 10602;
constexpr double kTableHeight = 12340;

Printer::Font courier(double size)
{
    Printer::Font font;
    font.name = QStringLiteral("Courier New");
    font.size = size;
    return font;
}

// Prints a centred line in the first size, or the second when the first is too wide; returns
// the height of the line.
double centred(Printer& printer, const QString& text, double top, double size, double smaller)
{
    printer.setFont(courier(size));
    if (printer.textWidth(text) > kWidest)
        printer.setFont(courier(smaller));
    printer.moveTo((kCentreWidth - printer.textWidth(text)) / 2, top);
    const double height = printer.textHeight();
    printer.printLine(text);
    return height;
}

void at(Printer& printer, double x, double y, const QString& text)
{
    printer.moveTo(x, y);
    printer.printInline(text);
}

void runSheetHead(Printer& printer, const QString& eventName, double ropingNumber)
{
    const double nameHeight = centred(printer, eventName, 720, 24, 18);
    centred(printer, ropingTitle(ropingNumber), 720 + nameHeight + 360, 18, 14);

    printer.box(kTableLeft, kTableTop, kTableLeft + kTableWidth, kTableTop + kTableHeight);
    printer.setFont(courier(16));
    at(printer, 945, 2620, QStringLiteral("Team"));
    at(printer, 3015, 2620, QStringLiteral("HEADER"));
    at(printer, 6255, 2620, QStringLiteral("HEELER"));
    printer.setFont(courier(12));
    at(printer, 8550, 2620, QStringLiteral("Time"));
    at(printer, 9350, 2620, QStringLiteral("PEN"));
    at(printer, 10020, 2620, QStringLiteral("HND"));
    at(printer, 10730, 2620, QStringLiteral("TOT"));
    const double rule = 2620 + printer.textHeight() + 100;
    printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule);
    // The column rules stop at the bottom of the frame rather than running off the page.
    for (const double x : {1980.0, 5220.0, 8460.0, 9180.0, 9900.0, 10620.0})
        printer.line(x, kTableTop, x, kTableTop + kTableHeight);
}

} // namespace

QString ropingTitle(double ropingNumber)
{
    if (ropingNumber == teamdrawing::kOpenRoping)
        return QStringLiteral("Open Roping");
    return QStringLiteral("#  ") + numbertext::plainForm(ropingNumber) + QStringLiteral("  Roping");
}

QString handicapText(const HandicapTable& table, const Team& team)
{
    const double total = entrytext::rating(team.header) + entrytext::rating(team.heeler);
    const int line = HandicapTable::roundHalfEven(total - 1);
    const QString entry = table.entryForTotal(line + 1).trimmed();
    return entry.isEmpty() ? QString() : u'-' + entry;
}

QString fitted(const Printer& printer, QString name, double width)
{
    while (!name.isEmpty() && printer.textWidth(name) > width)
        name.chop(1);
    return name;
}

void printRunSheet(Printer& printer, const QString& eventName, double ropingNumber,
                   const TeamList& teams, const std::optional<HandicapTable>& handicaps)
{
    const bool withHandicaps = handicaps && ropingNumber != teamdrawing::kOpenRoping;
    runSheetHead(printer, eventName, ropingNumber);
    for (qsizetype i = 0; i < teams.size(); ++i) {
        const int onPage = int(i % kTeamsPerPage);
        if (i > 0 && onPage == 0) {
            printer.newPage();
            runSheetHead(printer, eventName, ropingNumber);
        }
        const Team& team = teams[i];
        const double top = 3070 + 360.0 * onPage;
        printer.setFont(courier(12));
        at(printer, 820, top, team.number);
        at(printer, 2100, top, fitted(printer, entrytext::name(team.header), kNameWidth));
        at(printer, 5340, top, fitted(printer, entrytext::name(team.heeler), kNameWidth));
        if (withHandicaps) {
            const QString handicap = handicapText(*handicaps, team);
            if (!handicap.isEmpty())
                at(printer, 10020, top, handicap);
        }
        if (onPage < kTeamsPerPage - 1) {
            const double rule = top + printer.textHeight() + 25;
            printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule, Printer::LineStyle::Dot);
        }
    }
    printer.endDoc();
}

void printExceptionReport(Printer& printer, const QString& eventName, double ropingNumber,
                          const QStringList& lines)
{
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
