#pragma once

#include "teams/teamlist.h"

// Moving one team to another place in the running order on the team builder.
namespace teammove {

// How a team stands in the move questions: number, two blanks, header, two blanks, heeler.
QString rowText(const Team& team);

// The number (with its leading blank) of a team moved directly after the target row: the next
// whole number when there is room before the next team's, else the target's number with a
// letter ("4A", then "4B"). No other team is renumbered.
QString numberAfter(const TeamList& teams, qsizetype target);

// Moves the source row directly after the target row under its new number. False (and nothing
// moved) when source and target are the same row or either is outside the list.
bool move(TeamList& teams, qsizetype source, qsizetype target);

} // namespace teammove
