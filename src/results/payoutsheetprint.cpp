/*
 * Prints the payout sheet by walking the rows of payoutsheet::table, followed by the wrapped rule
 * text. pageHead prints the centred titles and column headings and returns the top of the first
 * row. print moves down by kLineStep per row, starts a new page with a fresh head whenever a row
 * would pass kBottom, and rules off the totals. cell either fits a text to its column or
 * right-aligns an amount, shrinking the font for a wide amount and restoring it afterwards. endDoc
 * is the last call.
 */
#include "results/payoutsheetprint.h"

#include "platform/printlayout.h"

#include <QStringList>

namespace payoutsheetprint {

namespace {

using namespace printlayout;

constexpr double kLeft = 720;
constexpr double kRight = kLeft + kTableWidth;
constexpr double kHeadingsTop = 1800;
constexpr double kLineStep = 300;
constexpr double kBottom = 14000;
constexpr double kGap = 120;

Printer::Font arial(double size, bool bold = false)
{
    Printer::Font font;
    font.size = size;
    font.bold = bold;
    return font;
}

// A column of the table: texts start at x; amounts end at right.
struct Column {
    double x;
    double right;
    bool amount;
};

// Place, team #, header, header's share, heeler, heeler's share, prize; the amounts have room for
// "$9,999,999.99" at the row's size.
constexpr Column kColumns[] = {
    {kLeft, 1400, false}, {1400, 2180, false}, {2180, 4400, false},  {4400, 5840, true},
    {5920, 8240, false},  {8240, 9680, true},  {9680, kRight, true},
};

// Texts are clipped by fitted to the column width less half the gap. Amounts end at the column's
// right edge.
void cell(Printer& printer, double top, const Column& column, const QString& text)
{
    if (!column.amount) {
        printer.printAt(column.x, top, fitted(printer, text, column.right - column.x - kGap / 2));
        return;
    }
    // A larger amount is printed smaller, never into the next column.
    const Printer::Font font = printer.font();
    const double room = column.right - column.x - kGap;
    const double height = printer.textHeight();
    double shift = 0;
    // Shrinks in steps of 0.5 and stops at size 5.
    while (printer.textWidth(text) > room && printer.font().size > 5) {
        Printer::Font smaller = printer.font();
        smaller.size -= 0.5;
        printer.setFont(smaller);
        // The shift is measured from the original height: half the height lost, so a shrunk amount
        // stays centred on the row.
        shift = (height - printer.textHeight()) / 2;
    }
    printer.printAt(column.right - printer.textWidth(text), top + shift, text);
    printer.setFont(font);
}

double pageHead(Printer& printer, const QString& eventName, const QString& ropingText,
                const QStringList& headers)
{
    // The subtitle is placed 240 below the position derived from what centred returns for the
    // event name.
    const double below = 720 + centred(printer, eventName, 720, 18, 14);
    centred(printer, QStringLiteral("Payout Sheet - ") + ropingText, below + 240, 14, 12);
    printer.setFont(arial(10, true));
    for (int i = 0; i < headers.size() && i < int(std::size(kColumns)); ++i)
        cell(printer, kHeadingsTop, kColumns[i], headers[i]);
    // The heading rule lies 60 below the bold headings, and rows start 90 below the rule.
    const double rule = kHeadingsTop + printer.textHeight() + 60;
    printer.line(kLeft, rule, kRight, rule);
    printer.setFont(arial(10));
    return rule + 90;
}

// The words of a text in lines no wider than the width.
QStringList wrapped(const Printer& printer, const QString& text, double width)
{
    // Repeated spaces collapse because empty parts are skipped. A single word wider than the width
    // still gets a line of its own.
    QStringList lines;
    QString current;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && printer.textWidth(longer) > width) {
            lines.append(current);
            current = word;
        } else {
            current = longer;
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

} // namespace

void print(Printer& printer, const QString& eventName, const QString& ropingText,
           const PayoutSheet& sheet)
{
    const ExportTable table = payoutsheet::table(ropingText, sheet);
    double top = pageHead(printer, eventName, ropingText, table.headers);
    // The table's rows from this index on are the totals rows that payoutsheet::table appends
    // after the lines.
    const qsizetype totalsFrom = sheet.lines.size();
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        // The check runs before each row, so a page break repeats the titles and headings above
        // the next row.
        if (top + kLineStep > kBottom) {
            printer.newPage();
            top = pageHead(printer, eventName, ropingText, table.headers);
        }
        const bool total = i >= totalsFrom;
        // A solid rule is drawn once, above the first totals row, and the totals are printed bold.
        if (i == totalsFrom) {
            printer.line(kLeft, top, kRight, top);
            top += 60;
        }
        printer.setFont(arial(10, total));
        const QStringList& row = table.rows[i];
        // A totals line reads across from the header's column.
        for (int c = 0; c < row.size() && c < int(std::size(kColumns)); ++c) {
            if (total && c == 2)
                printer.printAt(kColumns[2].x, top, row[c]);
            else if (!row[c].isEmpty())
                cell(printer, top, kColumns[c], row[c]);
        }
        top += kLineStep;
        // Dotted rules separate sheet lines only: none follows the last line or any totals row.
        if (!total && i + 1 < totalsFrom)
            printer.line(kLeft, top - 40, kRight, top - 40, Printer::LineStyle::Dot);
    }
    printer.setFont(arial(9, false));
    top += kLineStep / 2;
    // The rule text goes in 9 point across the table width. A page break here restarts at 720 with
    // no page head.
    for (const QString& line : wrapped(printer, payoutsheet::ruleText(), kTableWidth)) {
        if (top + printer.textHeight() > kBottom) {
            printer.newPage();
            top = 720;
        }
        printer.printAt(kLeft, top, line);
        top += printer.textHeight();
    }
    printer.endDoc();
}

} // namespace payoutsheetprint
