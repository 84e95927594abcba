#include "tournamentreports/reporttext.h"

#include "platform/printlayout.h"

#include <cmath>
#include <cstdlib>

namespace reporttext {

QString blanks(int count)
{
    return QString(count, u' ');
}

QString exactly(const QString& text, int width)
{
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
    if (score != std::floor(score))
        return QString::number(score, 'f', 1);
    return QString::number(qint64(score));
}

QString ratingText(int rating)
{
    const QString digits = QString::number(std::abs(rating)).rightJustified(4, u'0');
    return rating < 0 ? u'-' + digits : digits;
}

Printer::Font courier(double size, bool bold)
{
    Printer::Font font = printlayout::courier(size);
    font.bold = bold;
    return font;
}

} // namespace reporttext
