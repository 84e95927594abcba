/*
 * Each placement function here ignores its arguments and returns a zero or empty value: section 0,
 * board 0, empty texts, and empty section lists from positionPlayers.
 */
#include "pairing/placement.h"

#include "platform/database.h"
#include "platform/numbertext.h"

namespace placement {

int sectionFor(const std::vector<SectionCriteria>&, int, std::optional<int>)
{
    return 0;
}

QString playerEntry(DisplayFormat, const QString&, const QString&, const QVariant&, const QVariant&)
{
    return {};
}

QString gameHalf(DisplayFormat, const QString&)
{
    return {};
}

int boardOf(const QString&)
{
    return 0;
}

SectionLists positionPlayers(Database&, Mode, const std::vector<SectionCriteria>&, DisplayFormat,
                             BoardTables&, const Progress&)
{
    return {};
}

} // namespace placement
