#include "platform/printlayout.h"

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
    if (printer.textWidth(text) <= width)
        return text;
    // The longest start that fits, found by halving: a longer start is never narrower, so this
    // is the text cut character by character, with a handful of measures instead of one a cut.
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (printer.textWidth(text.first(middle)) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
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
