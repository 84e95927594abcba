#pragma once

#include "results/resultrows.h"
#include "shell/tableexport.h"

#include <QList>
#include <QString>

// The payout sheet of an event: who is paid what, to the cent, header and heeler apart. The
// cheques add up to the payouts of the places the teams reached.
struct PayoutLine {
    QString place; // "2", or "2-4" for a tie over places 2 to 4
    QString team;
    QString header;
    QString heeler;
    qint64 headerCents = 0;
    qint64 heelerCents = 0;
    qint64 prizeCents = 0;
    bool operator==(const PayoutLine&) const = default;
};

struct PayoutSheet {
    QList<PayoutLine> lines; // in ranking order
    qint64 payoutCents = 0;  // the payouts of all places
    qint64 paidCents = 0;    // the cheques: every line's prize
    qint64 unpaidCents = 0;  // the payouts of places no team reached
    int unpaidPlaces = 0;
    bool operator==(const PayoutSheet&) const = default;
};

namespace payoutsheet {

// Splits an amount into parts whole cents that differ by at most one cent and add up to the
// amount; the odd cents go to the first parts.
QList<qint64> split(qint64 cents, int parts);

// The sheet for the ranked rows (best first) and the payouts of the places. The cut-off grows over
// a tie at the last paid place; tied rows share the payouts of the places they occupy, the odd
// cents going to the teams that ran first (their order in runningOrder, the go-round as posted).
// Each prize is split between header and heeler, the odd cent to the header.
PayoutSheet build(const ResultRows& ranked, const QList<qint64>& payouts,
                  const ResultRows& runningOrder);

// Puts each line's prize into the PRIZE column of the same ranked rows.
void showPrizes(ResultRows& ranked, const PayoutSheet& sheet);

// The rule the sheet applies, printed under it.
QString ruleText();

// One table: place, team, header, header's share, heeler, heeler's share, prize; then the totals
// and, when places went unpaid, that remainder.
ExportTable table(const QString& ropingText, const PayoutSheet& sheet);

} // namespace payoutsheet
