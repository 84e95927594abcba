/*
 * The round functions here return fixed values without reading their arguments: width 0, empty
 * texts and outcomes, no finished round and the Cancel choice, while both write functions change
 * nothing.
 */
#include "pairing/roundplay.h"

#include "platform/database.h"
#include "platform/prompter.h"

namespace roundplay {

int boardWidth(int)
{
    return 0;
}

QString gameText(int, int, int, int, const QString&, const QString&)
{
    return {};
}

QString resultText(int, GameResult, const QString&, const QString&)
{
    return {};
}

// The only text built from its argument: section 3 gives "Unable to Locate Section #  3 Rank 1",
// with two blanks after the sign.
QString unableToLocateRankOne(int section)
{
    return QStringLiteral("Unable to Locate Section #  ") + QString::number(section) +
           QStringLiteral(" Rank 1");
}

StartOutcome startRound(Database&, int, Prompter&, BoardTables&, DisplayFormat)
{
    return {};
}

GameLookup findGame(Database&, int, const QString&, const BoardTables&)
{
    return {};
}

PostOutcome postResult(Database&, const Game&, GameResult, DisplayFormat)
{
    return {};
}

bool roundFinished(Database&, int, int)
{
    return false;
}

void writeRoundFinished(SectionSettings&, int)
{
}

NextRoundOutcome nextRound(Database&, int)
{
    return {};
}

EndChoice askEndTournament(Prompter&)
{
    return EndChoice::Cancel;
}

void writeEnded(SectionSettings&, int)
{
}

} // namespace roundplay
