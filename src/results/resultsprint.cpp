#include "results/resultsprint.h"

#include "platform/printlayout.h"

#include <cmath>

namespace resultsprint {

namespace {

using namespace printlayout;

constexpr double kFirstLine = 3070;
constexpr double kLineStep = 360;
constexpr double kTeamWidth = 5140;
constexpr double kRowSize = 12;
// The least room a value keeps from the rules on either side of it.
constexpr double kRuleGap = 45;

// A value column: where its text starts (as the layout gives it) and the rules around it.
struct ValueColumn {
    double x;
    double leftRule;
    double rightRule;
    bool rightAligned;
};

constexpr double kFrameRight = kTableLeft + kTableWidth;
constexpr ValueColumn kTime{7290, 7200, 7920, false};
constexpr ValueColumn kPenalty{8090, 7920, 8640, false};
constexpr ValueColumn kHandicap{8760, 8640, 9360, false};
constexpr ValueColumn kTotal{9470, 9360, 10080, true};
constexpr ValueColumn kPrize{10190, 10080, kFrameRight, true};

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

// The largest size up to the row's at which the text fits the width; Courier's widths follow its
// size, so one measure nearly finds it. Leaves the printer at that size.
void shrinkToFit(Printer& printer, const QString& text, double width, double fullWidth)
{
    double size = std::floor(kRowSize * width / fullWidth * 4) / 4;
    printer.setFont(courier(size));
    while (size > 1 && printer.textWidth(text) > width) {
        size -= 0.25;
        printer.setFont(courier(size));
    }
}

// Prints a value of a row inside its column: totals and prizes against the right rule, the
// others where the layout puts them; a value too wide for its column is printed smaller, in the
// middle of the line, never over a rule. The printer is at the row's size before and after.
void value(Printer& printer, double top, const ValueColumn& column, const QString& text)
{
    const QString shown = column.rightAligned ? text.trimmed() : text;
    if (shown.trimmed().isEmpty())
        return;
    const double right = column.rightRule - kRuleGap;
    const double left = column.rightAligned ? column.leftRule + kRuleGap : column.x;
    const double width = printer.textWidth(shown);
    if (width <= right - left) {
        printer.printAt(column.rightAligned ? right - width : column.x, top, shown);
        return;
    }
    const double rowHeight = printer.textHeight();
    shrinkToFit(printer, shown, right - left, width);
    const double y = top + (rowHeight - printer.textHeight()) / 2;
    printer.printAt(column.rightAligned ? right - printer.textWidth(shown) : column.x, y, shown);
    printer.setFont(courier(kRowSize));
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
        printer.setFont(courier(kRowSize));
        printer.printAt(820, top, row.team);
        printer.printAt(2100, top, shortened(printer, row.ropingTeam, kTeamWidth));
        value(printer, top, kTime, row.time);
        value(printer, top, kPenalty, row.penalty);
        value(printer, top, kHandicap, row.handicap);
        value(printer, top, kTotal, row.total);
        value(printer, top, kPrize, row.prize);
        if (onPage != kTeamsPerPage - 1)
            rowRule(printer, top);
    }
    if (rows.isEmpty())
        pageHead(printer, eventName, ropingText);
    printer.endDoc();
}

} // namespace resultsprint
