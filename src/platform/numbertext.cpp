#include "platform/numbertext.h"

#include <cmath>

namespace numbertext {

double decimalValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces and tabs are skipped.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    // QChar::isDigit also accepts digits of other scripts; the code-below-128 check keeps to ASCII
    // 0-9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A sign or point with no digits reads as 0, e.g. "-" or "+.".
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            ++j;
        // "2e" or "2e+" stop before the e and read as 2.
        if (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    // An overflowing span such as "1e999" gives infinity and reads as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

int wholeValue(const QString& text)
{
    const double value = decimalValue(text);
    // The value is clamped to the int range before the cast, and the cast drops the fraction
    // toward zero: "-3.9" gives -3.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

QString plainForm(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also folds -0
    // Up to 7 significant digits, as single-precision values were shown; no trailing zeros.
    QString text = QString::number(value, 'f', 6);
    // Six fixed decimals are trimmed back: 5.5 prints "5.500000" and ends as "5.5", while
    // 0.0000001 prints "0.000000" and ends as "0".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString signedForm(double value)
{
    const QString text = plainForm(value);
    // A value that prints without '-' gets one leading blank: 11 gives " 11".
    return text.startsWith(u'-') ? text : u' ' + text;
}

} // namespace numbertext
