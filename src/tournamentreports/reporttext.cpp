/*
 * Formatting helpers shared by the tables, plus a font sizer. Each helper returns a new string and
 * keeps no state.
 */
#include "tournamentreports/reporttext.h"

#include "platform/printlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace reporttext {

QString blanks(int count)
{
    return QString(count, u' ');
}

QString exactly(const QString& text, int width)
{
    // Passing true cuts long text, so "Smith, John" at width 5 gives "Smith".
    return text.leftJustified(width, u' ', true);
}

QString fullName(const QString& last, const QString& first)
{
    return last + QStringLiteral(", ") + first;
}

QString trimmedFullName(const QString& last, const QString& first)
{
    return fullName(last.trimmed(), first.trimmed());
}

QString oneDecimal(double value, int width)
{
    return QString::number(value, 'f', 1).rightJustified(width);
}

QString scoreText(double score)
{
    if (score == 0)
        return QStringLiteral("0");
    // A whole score prints without decimals: 2.0 gives "2" and 2.5 gives "2.5". Zero is handled
    // first.
    if (score != std::floor(score))
        return QString::number(score, 'f', 1);
    return QString::number(qint64(score));
}

QString ratingText(int rating)
{
    // Pads the magnitude, then puts the sign in front: -5 gives "-0005".
    const QString digits = QString::number(std::abs(rating)).rightJustified(4, u'0');
    return rating < 0 ? u'-' + digits : digits;
}

Printer::Font courier(double size, bool bold)
{
    Printer::Font font = printlayout::courier(size);
    font.bold = bold;
    return font;
}

double fittingSize(Printer& printer, Printer::Font font, const QStringList& lines, double width,
                   double smallest)
{
    const Printer::Font was = printer.font();
    printer.setFont(font);
    // A long printout measures each line once; the widest one decides the size.
    QString widest;
    double most = 0;
    for (const QString& line : lines) {
        const double w = printer.textWidth(line);
        if (w > most) {
            most = w;
            widest = line;
        }
    }
    double size = font.size;
    // Steps down 0.5 points at a time and measures only the line that was widest at the starting
    // size. The clamp stops the loop at smallest, even if that line still does not fit.
    while (size > smallest && printer.textWidth(widest) > width) {
        size = std::max(smallest, size - 0.5);
        font.size = size;
        printer.setFont(font);
    }
    printer.setFont(was);
    return size;
}

} // namespace reporttext
