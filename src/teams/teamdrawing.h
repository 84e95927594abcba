#pragma once

#include "shell/state/currentevent.h"
#include "teams/roperrow.h"
#include "teams/teamlist.h"

#include <QStringList>

class RandomSource;

// The drawing of the teams and their running order, in memory: roper rows in, the team list and
// the exception report's lines out. No files, no questions.
namespace teamdrawing {

constexpr double kOpenRoping = CurrentEvent::kOpenRoping;
// Groups 1 to 10 hold the registered ratings; 11 is reached only by roping numbers above 11.
constexpr int kTopGroup = 11;
constexpr int kMaxReshuffles = 12;

// Up to these sizes the drawing keys every candidate and every reshuffled team one by one, so a
// scripted random source decides every step. Above them it draws the same outcome with fewer
// numbers (one per choice instead of one per entry), so large ropings stay n log n.
struct Limits {
    qsizetype keyEachCandidateUpTo = 32;
    qsizetype keyEachTeamUpTo = 256;
};

struct Outcome {
    TeamList teams;             // in running order, numbered " 1", " 2", ...
    QStringList exceptionLines; // the exception file; empty when nothing is to be reported
    int reshuffles = 0;         // how many teams were taken off again for a back-to-back surname
    int forcedNeighbours = 0;   // positions where twelve reshuffles did not avoid one
};

// The whole drawing for one roping number (99 draws at random).
Outcome draw(const QList<RoperRow>& rows, double ropingNumber, RandomSource& random,
             Limits limits = {});

// A draw key: 0 to 9,999,999.
quint32 drawKey(RandomSource& random);

// The rating group of an entry text: the whole number before its first ".".
int ratingGroup(const QString& entry);
// The last word of an entry text, as written (running order) or in upper case (pairing).
QString surname(const QString& entry);

// The exception file's headings.
QString additionalHeelersHeading();
QString additionalHeadersHeading();
QString unmatchedHeadersHeading();
QString unmatchedHeelersHeading();

} // namespace teamdrawing
