#include "platform/printlayout.h"

#include <algorithm>

namespace printlayout {

Printer::Font courier(double size)
{
    Printer::Font font;
    font.name = QStringLiteral("Courier New");
    font.size = size;
    return font;
}

double centred(Printer& printer, const QString& text, double top, double size, double smaller)
{
    printer.setFont(courier(size));
    if (printer.textWidth(text) > kWidest)
        printer.setFont(courier(smaller));
    printer.moveTo((kPageWidth - printer.textWidth(text)) / 2, top);
    const double height = printer.textHeight();
    printer.printLine(text);
    return height;
}

void at(Printer& printer, double x, double y, const QString& text)
{
    printer.moveTo(x, y);
    printer.printInline(text);
}

QString fitted(const Printer& printer, QString text, double width)
{
    const double whole = printer.textWidth(text);
    if (whole <= width)
        return text;
    // The longest start that fits, found by halving: a longer start is never narrower, so this
    // is the text cut character by character, with a handful of measures instead of one a cut.
    // The first cut is where the width says it should be, which is exact for even letters.
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    auto tryCut = [&](qsizetype length) {
        if (printer.textWidth(text.first(length)) <= width)
            fits = length;
        else
            tooWide = length;
    };
    const auto guess =
        whole > 0 ? qsizetype(double(text.size()) * std::max(width, 0.0) / whole) : 0;
    if (guess > 0 && guess < tooWide) {
        tryCut(guess);
        if (fits == guess && guess + 1 < tooWide)
            tryCut(guess + 1);
    }
    while (tooWide - fits > 1)
        tryCut(fits + (tooWide - fits) / 2);
    text.truncate(fits);
    return text;
}

void tableBox(Printer& printer)
{
    printer.box(kTableLeft, kTableTop, kTableLeft + kTableWidth, kTableTop + kTableHeight);
}

void headingRule(Printer& printer)
{
    const double rule = kHeadingTop + printer.textHeight() + 100;
    printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule);
}

void columnRules(Printer& printer, std::initializer_list<double> xs)
{
    for (const double x : xs)
        printer.line(x, kTableTop, x, kTableTop + kTableHeight);
}

void rowRule(Printer& printer, double top)
{
    const double rule = top + printer.textHeight() + 25;
    printer.line(kTableLeft, rule, kTableLeft + kTableWidth, rule, Printer::LineStyle::Dot);
}

} // namespace printlayout
