#pragma once

#include "labels/labelprint.h"
#include "shell/state/labelstate.h"

#include <QList>

class Database;
struct ProgramState;

// Who gets a mailing label, in which order: every member of the register, or the current
// tournament's players with their addresses from the register.
namespace labelmembers {

// Reads `Players` once, by zip code (its "Bulk Mail" order) or by name, for as long as the source
// is kept.
labelprint::MemberSource players(Database& database, LabelChoices::Order order);

// Hands out the members of the list in turn.
labelprint::MemberSource listed(QList<labelprint::Member> members);

// The current tournament's database file, or what stands in the way of reading its players.
struct TournamentFile {
    QString path;    // set when the file is there
    QString problem; // what the operator is told otherwise
};
TournamentFile tournamentFile(const ProgramState& state);

// The tournament's registered players (or only those checked in), each with the address of his
// member in the register: the one of the same names and USCF ID, else the first of the same
// names. A player the register does not hold keeps his names and no address. Zip-code order
// keeps the entry order among equal zip codes; name order goes by last and first name.
QList<labelprint::Member> tournamentPlayers(Database& main, Database& tournament,
                                            bool checkedInOnly, LabelChoices::Order order);

} // namespace labelmembers
