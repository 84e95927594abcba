#pragma once

#include "platform/database.h"
#include "shell/tableexport.h"
#include "tournamentreports/standings.h"

// The section's tables as they leave the program: the standings and the pairings of a round,
// with the same rows the printouts show.
namespace sectiontables {

ExportTable standings(const std::vector<standings::Entry>& entries, const QString& caption);

// The games of the round in board order with their results once posted ("1-0", "0-1",
// "½-½", "1F-0F" for a forfeit), then the bye and the players who sit the round out, each
// under White with why in a column of its own.
ExportTable pairings(Database& db, int section, int round, const QString& caption);

// The last round of the section anybody is paired in; 0 before the first pairing.
int lastPairedRound(Database& db, int section);

} // namespace sectiontables
