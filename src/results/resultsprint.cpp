#include "results/resultsprint.h"

#include "platform/printlayout.h"

namespace resultsprint {

namespace {

using namespace printlayout;

constexpr double kFirstLine = 3070;
constexpr double kLineStep = 360;
constexpr double kTeamWidth = 5140;

void pageHead(Printer& printer, const QString& eventName, const QString& ropingText)
{
    const double below = 720 + centred(printer, eventName, 720, 24, 18);
    centred(printer, ropingText, below + 360, 18, 14);

    tableBox(printer);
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
    headingRule(printer);
    columnRules(printer, {1980, 7200, 7920, 8640, 9360, 10080});
}

} // namespace

QString shortened(const Printer& printer, QString text, double maxWidth)
{
    return fitted(printer, std::move(text), maxWidth);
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
        if (onPage != kTeamsPerPage - 1)
            rowRule(printer, top);
    }
    if (rows.isEmpty())
        pageHead(printer, eventName, ropingText);
    printer.endDoc();
}

} // namespace resultsprint
