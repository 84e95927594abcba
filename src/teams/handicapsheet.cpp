/*
 * Holds the handicap screen's rules and passes loading and saving through to HandicapTable.
 */
#include "teams/handicapsheet.h"

#include "teams/handicaptable.h"

#include <cmath>

namespace handicapsheet {

int topTotal(double ropingNumber)
{
    // Floors the roping number, with a minimum of 1. For example, 9.5 gives 9, so initialValues
    // makes 8 boxes for totals 2 to 9; below 2 there are no boxes.
    return std::max(1, static_cast<int>(std::floor(ropingNumber)));
}

QString rowCaption(int total)
{
    return u'#' + QString::number(total) + QStringLiteral(" Rated Team Adjustment");
}

QStringList initialValues(const QString& handicapPath, double ropingNumber)
{
    const int rows = topTotal(ropingNumber) - 1;
    QStringList values(rows);
    if (const auto table = HandicapTable::load(handicapPath)) {
        // File lines past the last box are ignored, and an unreadable or missing file leaves every
        // box empty.
        for (int i = 0; i < rows && i < table->entries().size(); ++i)
            values[i] = table->entries()[i];
    }
    return values;
}

bool acceptsKey(QChar key)
{
    return (key >= u'0' && key <= u'9') || key == u'.' || key == u'\b';
}

QString refusedKeyMessage()
{
    return QStringLiteral("Adjustment Must Be Numeric");
}

bool save(const QString& handicapPath, const QStringList& values)
{
    return HandicapTable::save(handicapPath, values);
}

} // namespace handicapsheet
