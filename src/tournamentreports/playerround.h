#pragma once

#include "rounds/attendance.h"

#include <QString>
#include <optional>

// What one round was for one player, read once from his round fields and who sat out which
// round, so that the standings, the crosstable and the report file tell it alike.
namespace playerround {

enum class Outcome {
    Win,
    Loss,
    Draw,
    ForfeitWin,   // the scheduled opponent did not come
    Bye,          // the pairing's bye
    RequestedBye, // asked for before the round
    LateEntry,    // a round before he entered late
    Unplayed,     // no game: left out by the pairing
    Withdrawn,
    InPlay, // paired, result not posted yet
};

// One player's round as the section's records hold it.
struct Fields {
    QString color; // "W", "B", "-" or empty
    int opponentRank = 0;
    QString status; // "C" once posted
    QString workArea;
    std::optional<double> totalScore;
};

struct Reading {
    Outcome outcome = Outcome::Unplayed;
    int opponentRank = 0; // starting rank; 0 when there is no opponent
    QString color;        // "W" or "B" for a game (or a forfeit's scheduled game), else empty
    double points = 0;    // what the round scored him
};

// Round `round` of a player whose running score was `before` going into it; `sitOut` names his
// withdrawal and absences (none when null), `opponentPlays` whether the scheduled opponent came.
Reading read(const Fields& fields, const attendance::Attendance* sitOut, int round, double before,
             bool opponentPlays);

// A round he did not play by his own doing or the director's: no game and no opponent.
bool satOut(const Reading& reading);

// The crosstable's letter: W L D X for games, B the pairing's bye, H a requested bye or a late
// entry's round that scored, U no game (or a late entry's round that scored nothing), "-"
// withdrawn; empty while in play.
QString letter(const Reading& reading);

// The report file's result: 1 = 0 for a game, + and - for a forfeit, U for the pairing's bye
// when it scored a full point; every other round without a game (a bye of ½ or 0 too) by its
// points, F H Z, so that any reader adds what was scored.
QChar reportCode(const Reading& reading);

} // namespace playerround
