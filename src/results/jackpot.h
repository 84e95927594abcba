#pragma once

#include "platform/prompter.h"
#include "results/resultrows.h"

#include <QList>
#include <QString>
#include <optional>

// The jackpot of an event: the purse and what each paid place gets, in dollars or as a
// percentage of the purse.
struct JackpotPlace {
    QString amount; // as typed
    bool percent = false;
    bool operator==(const JackpotPlace&) const = default;
};

struct JackpotDefinition {
    static constexpr int kMaxPlaces = 30;

    int places = 3;
    QString totalJackpot;        // as typed
    QList<JackpotPlace> amounts; // at least `places` entries

    // The payout of place i (0-based) in whole cents.
    qint64 payoutCents(int index) const;
    // The sum of the payouts of the places 1 to `places`, in whole cents.
    qint64 totalPayoutCents() const;
    bool operator==(const JackpotDefinition&) const = default;
};

namespace money {

// The largest amount the program holds: $999,999,999.99, the most "$###,###,##0.00" shows.
// Thirty of them still add up far inside qint64.
constexpr qint64 kMaxCents = 99'999'999'999;

// "$###,###,##0.00": "$1,000.00", "$0.50", "-$3.00".
QString format(qint64 cents);
// Whole cents; an amount beyond kMaxCents either way reads as 0, as a damaged number does.
qint64 toCents(double dollars);
bool fits(double dollars);

} // namespace money

namespace jackpotfile {

// Nothing when the file does not exist. Places are kept between 1 and 30; missing place lines
// read as empty dollar amounts.
std::optional<JackpotDefinition> read(const QString& path);
// Line 1 with the places, the purse as typed and the total payout; then one line per place.
bool write(const QString& path, const JackpotDefinition& definition, QString* error = nullptr);

} // namespace jackpotfile

namespace jackpot {

// The payout of every paid place, in cents, as the ranking uses them; empty without a file.
QList<qint64> loadPayouts(const QString& path);

// Hands the payouts to the ranked rows (best first) in their PRIZE column: the cut-off grows
// over a tie at the last paid place, and tied rows share the payouts of the places they occupy.
// Shares are whole cents, the odd cents going to the upper rows of a group, so a group's
// prizes always add up to the payouts it shares.
void awardPrizes(ResultRows& ranked, const QList<qint64>& payouts);

} // namespace jackpot

// The common rodeo splits, in percent of the purse, that the screen offers to fill the places with.
namespace payoutpresets {

struct Preset {
    QString caption; // "4 Places: 40/30/20/10"
    QList<int> percents;
};

const QList<Preset>& all();
// Sets the places to the preset's and fills them as percentages; the purse and the amounts of
// the places beyond stay as they were (they are not saved while hidden).
void apply(JackpotDefinition& definition, const Preset& preset);

} // namespace payoutpresets

// The rules of the jackpot screen, apart from its widgets.
namespace jackpotscreen {

// "1st Place", "2nd Place", "3rd Place", "4th Place", ... "21st Place", ... "30th Place".
QString placeCaption(int place);
// Block i (1..30): the left edge of its label and the tops of its label, box and frame.
int blockLeft(int place);
int labelTop(int place);
int amountTop(int place);
int frameTop(int place);
// The window's size in twips for a number of places.
int windowWidth(int places);
int windowHeight(int places);
int buttonTop(int places);
// The row of the purse buttons, below Save and Cancel.
int purseButtonTop(int places);

// The keys of the amount boxes: digits, "." and backspace; others beep and explain.
bool acceptKey(QChar key, bool totalJackpot, Prompter& prompter);
// The text a box would hold after a key: an amount the program cannot hold beeps and explains.
bool acceptAmount(const QString& text, Prompter& prompter);
// The total payout, after asking for the purse when it is 0 or less (the sum is made anyway).
qint64 recompute(const JackpotDefinition& definition, Prompter& prompter);

} // namespace jackpotscreen
