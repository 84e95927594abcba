#pragma once

#include "platform/database.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

class SectionSettings;

// Who plays which round of a section: withdrawals, requested byes and the rounds a late entry
// missed. Kept in two fields of the player record that a database made before them gets when
// they are first written; without them everybody plays every round.
namespace attendance {

inline QString withdrawnField()
{
    return QStringLiteral("TWithdrawnRound"); // first round not played; empty or 0: plays on
}

inline QString absencesField()
{
    return QStringLiteral("TAbsentRounds"); // "3R0.5 1L0 2W0": round, kind, points
}

enum class Kind {
    RequestedBye = 'R',
    MissedBeforeEntry = 'L', // a late entry's round before he came
    Withdrawn = 'W',         // a round sat out between withdrawal and re-entry
};

struct Absence {
    int round = 0;
    Kind kind = Kind::RequestedBye;
    double points = 0;
    bool operator==(const Absence&) const = default;
};

QString absencesText(const std::vector<Absence>& absences);
// Unreadable pieces are passed over.
std::vector<Absence> parseAbsences(const QString& text);

struct Attendance {
    int withdrawnFrom = 0; // 0: not withdrawn
    std::vector<Absence> absences;

    bool withdrawnIn(int round) const { return withdrawnFrom > 0 && round >= withdrawnFrom; }
    std::optional<Absence> absence(int round) const;
    bool plays(int round) const { return !withdrawnIn(round) && !absence(round); }
    // The points a round not played scores: the absence's, nothing for a withdrawal.
    double points(int round) const;
};

// How the summary and the lists name a round not played: "Bye-R" (requested bye), "W/D"
// (withdrawn), "Late" (before a late entry came); empty when he plays it.
QString roundMark(const Attendance& attendance, int round);

bool hasFields(Database& db);
// Adds the two fields when missing. Runs no transaction of its own.
void ensureFields(Database& db);

// Of one record; everybody plays when the fields are missing.
Attendance of(Database& db, qint64 row);
// The section's players by starting rank.
std::map<int, Attendance> section(Database& db, int section);

// The section setting of the points a requested bye scores: 0, 0.5 or 1; 0.5 unless written.
double requestedByeScore(SectionSettings& settings, int section);
void writeRequestedByeScore(SectionSettings& settings, int section, double points);
// Round robin: a withdrawn or absent player's scheduled game is a forfeit win for his opponent;
// on unless turned off.
bool forfeitsAbsentGames(SectionSettings& settings, int section);
void writeForfeitsAbsentGames(SectionSettings& settings, int section, bool on);

// The first round of the section that is not paired yet: the round it plays next when that
// round has no pairing, else the one after.
int openRound(Database& db, int section);

// Each returns an error text for the operator, empty when done; nothing is written on an error.
// Withdraws the player from the section's open round on.
QString withdraw(Database& db, qint64 row);
// The round of the player's section that is paired and not started; 0 when there is none.
int pairedRound(Database& db, qint64 row);
// Takes the player out of that round: withdrawn from it on, or with `onlyThisRound` out of it
// alone, scoring nothing. His game in it is taken back (a bye too) and his opponent is left
// without a game until the round is paired again; his earlier rounds stay as they are.
QString takeOutOfPairedRound(Database& db, qint64 row, bool onlyThisRound);
// Back from the open round on; the rounds he sat out stay recorded as such, scoring nothing.
QString reenter(Database& db, qint64 row);
// Marks (or clears) a requested bye for the section's open round, scoring the section's
// requested-bye points.
QString requestBye(Database& db, qint64 row, bool on);

struct LateEntry {
    QString error;
    int section = 0;
    int rank = 0;
    int firstRound = 0; // the first round he is paired in
};

// Places a checked-in, non-placed player into the first section whose bounds he meets, with the
// section's next starting rank, once the section has started; each round before his first scores
// `missedPoints` (0 or 0.5).
LateEntry enterLate(Database& db, qint64 row, double missedPoints);

// At the start of round `round`: every player of the section who does not play it gets the
// round's points into his total (a late entry's missed rounds were counted when he came), and
// the round's TotalScore his running total.
void scoreAbsentees(Database& db, int section, int round);

} // namespace attendance
