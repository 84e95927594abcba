/*
 * Builds the texts shown for a section: the not-found message and the round title, each fixed text
 * followed by the number.
 */
#include "pairing/sectionpairing.h"

#include "platform/database.h"

namespace sectionpairing {

QString unableToLocateSection(int section)
{
    return QStringLiteral("Unable to Locate Section #  ") + QString::number(section);
}

int roundOf(Database&, int)
{
    return 0;
}

std::vector<SwissPlayer> loadSection(Database&, int, int)
{
    return {};
}

Outcome pair(Database&, int, bool, RandomSource&, SwissObserver*)
{
    return {};
}

QString title(const QString& sectionTitle, int round)
{
    // Sample: "Open" and round 3 give "Open  - Round 3".
    return sectionTitle + QStringLiteral("  - Round ") + QString::number(round);
}

std::vector<QStringList> gridRows(Database&, int, int)
{
    return {};
}

} // namespace sectionpairing
