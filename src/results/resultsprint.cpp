#include "results/resultsprint.h"

namespace resultsprint {

namespace {

constexpr double kPageWidth = 12240;
constexpr double kWidest = 10800;
constexpr double kTableLeft = 720;
constexpr double kTableTop = 2520;
constexpr double kTableWidth = 10602;
constexpr double kTableHeight = 12340;
constexpr double kHeadingTop = 2620;
constexpr double kFirstLine = 3070;
constexpr double kLineStep = 360;
constexpr double kTeamWidth = 5140;
constexpr double kColumnRules[] = {1980, 7200, 7920, 8640, 9360, 10080};

Printer::Font courier(double size)
{
    Printer::Font font;
    font.name = QStringLiteral("Courier New");
    font.size = size;
    return font;
}

// Prints a text centred across the page at the given size, or the smaller size when it is too
// wide; returns the bottom of the text.
double centred(Printer& printer, const QString& text, double top, double size, double smaller)
{
    printer.setFont(courier(size));
    if (printer.textWidth(text) > kWidest)
        printer.setFont(courier(smaller));
    printer.moveTo((kPageWidth - printer.textWidth(text)) / 2, top);
    printer.printLine(text);
    return printer.currentY();
}

void at(Printer& printer, double x, double y, const QString& text)
{
    printer.moveTo(x, y);
    printer.printInline(text);
}

void pageHead(Printer& printer, const QString& eventName, const QString& ropingText)
{
    const double below = centred(printer, eventName, 720, 24, 18);
    centred(printer, ropingText, below + 360, 18, 14);

    printer.box(kTableLeft, kTableTop, kTableLeft + kTableWidth, kTableTop + kTableHeight);
    printer.setFont(courier(16));
    at(printer, 945, kHeadingTop, QStringLiteral("Team"));
    at(printer, 3735, kHeadingTop, QStringLiteral("TEAM NAME"));
    printer.setFont(courier(12));
    const QString headings[] = {QStringLiteral("Time"), QStringLiteral("PEN"),
                                QStringLiteral("HND"), QStringLiteral("TOT"),
                                QStringLiteral("PRIZE")};
    const double xs[] = {7290, 8090, 8760, 9470, 10190};
    for (int i = 0; i < 5; ++i)
        at(printer, xs[i], kHeadingTop, headings[i]);
    const double rule = kHeadingTop + printer.textHeight() + 100;
    printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule);
    // The column rules stop at the bottom of the frame rather than running off the page.
    for (const double x : kColumnRules)
        printer.line(x, kTableTop, x, kTableTop + kTableHeight);
}

} // namespace

QString shortened(const Printer& printer, QString text, double maxWidth)
{
    while (!text.isEmpty() && printer.textWidth(text) > maxWidth)
        text.chop(1);
    return text;
}

void print(Printer& printer, const QString& eventName, const QString& ropingText,
           const ResultRows& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const int onPage = i % kTeamsPerPage;
        if (onPage == 0) {
            if (i > 0)
                printer.newPage();
            pageHead(printer, eventName, ropingText);
        }
        const ResultRow& row = rows[i];
        const double top = kFirstLine + kLineStep * onPage;
        printer.setFont(courier(12));
        at(printer, 820, top, row.team);
        at(printer, 2100, top, shortened(printer, row.ropingTeam, kTeamWidth));
        at(printer, 7290, top, row.time);
        at(printer, 8090, top, row.penalty);
        at(printer, 8760, top, row.handicap);
        at(printer, 9470, top, row.total);
        at(printer, 10190, top, row.prize);
        if (onPage != kTeamsPerPage - 1) {
            const double rule = top + printer.textHeight() + 25;
            printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule, Printer::LineStyle::Dot);
        }
    }
    if (rows.isEmpty())
        pageHead(printer, eventName, ropingText);
    printer.endDoc();
}

} // namespace resultsprint
