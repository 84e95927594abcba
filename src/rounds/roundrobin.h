#pragma once

#include "platform/database.h"

#include <QString>

// Round-robin pairing: a section's next round taken from the schedule file, the players'
// starting ranks being the schedule's player numbers.
namespace roundrobin {

// What pairing came to: when it failed, the text the window shows the operator.
struct Outcome {
    QString error;
    int round = 0;   // the round paired (or refused); 0 when the section was not found
    int players = 0; // the section's player count
    bool ok() const { return error.isEmpty(); }
};

// The schedule file of the program directory.
QString scheduleFile(const QString& programDirectory);

// Pairs the next round of `section` in the open tournament database: colours, opponents and
// boards 1, 2, 3 ... in the order of each game's lower starting rank. An odd count leaves one
// player with the bye ("-"). A failure changes nothing: a round paired before stays paired.
Outcome pairSection(Database& db, int section, const QString& scheduleFile);

} // namespace roundrobin
