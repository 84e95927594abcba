/*
 * Reads and writes the handicap file, one adjustment per line starting at team total 2. It looks
 * adjustments up either by total or by a rating rounded half to even.
 */
#include "teams/handicaptable.h"

#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <QFile>
#include <algorithm>
#include <cmath>

std::optional<HandicapTable> HandicapTable::load(const QString& path)
{
    auto lines = textfile::readLines(path);
    if (!lines)
        return std::nullopt;
    for (QString& line : *lines) {
        line = line.trimmed();
        // A blank line reads as 0, so every line keeps its total's place.
        if (line.isEmpty())
            line = QStringLiteral("0");
    }
    return HandicapTable(*lines);
}

bool HandicapTable::save(const QString& path, const QStringList& entriesFromTotal2)
{
    QStringList lines;
    bool anyAboveZero = false;
    for (const QString& entry : entriesFromTotal2) {
        // Only blank entries are replaced; the others are written untrimmed. The list {"", "0"}
        // has nothing above 0, so the file is deleted instead, and success is reported when the
        // file is gone afterwards or never existed.
        const QString text = entry.trimmed().isEmpty() ? QStringLiteral("0") : entry;
        anyAboveZero = anyAboveZero || numbertext::decimalValue(text) > 0;
        lines.append(text);
    }
    if (!anyAboveZero) {
        const QString existing = textfile::resolveCase(path);
        return !QFile::exists(existing) || QFile::remove(existing);
    }
    return textfile::writeLines(textfile::resolveCase(path), lines);
}

QString HandicapTable::entryForTotal(int total) const
{
    // Total 2 is index 0; a total below 2 or past the last line gives empty text.
    const int index = total - 2;
    return index >= 0 && index < entries_.size() ? entries_[index] : QString();
}

QString HandicapTable::entryForRating(double ratingTotal) const
{
    // For example, 4.5 rounds to 4 and 5.5 rounds to 6.
    return entryForTotal(roundHalfEven(ratingTotal));
}

double HandicapTable::adjustmentForTotal(int total) const
{
    return numbertext::decimalValue(entryForTotal(total));
}

int HandicapTable::roundHalfEven(double value)
{
    // A damaged rating can make any total; past the bound no table has an entry anyway, and the
    // whole number stays far from the ends of int.
    if (std::isnan(value))
        return 0;
    const double bounded = std::clamp(value, -double(kTotalBound), double(kTotalBound));
    return static_cast<int>(std::nearbyint(bounded)); // the default rounding mode is to even
}
