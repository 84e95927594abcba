#pragma once

#include <QString>
#include <optional>

// The purse of a roping worked out from its entries, in whole cents: the entry fees, less the
// stock charges, less the association's take-out, plus the added money.
namespace purse {

// What the operator typed, kept per event and offered again.
struct Inputs {
    QString teams; // typed only before the draw; the team file counts them after it
    QString entryFee;
    QString stockCharge;
    QString takeOut; // percent
    bool takeOutAfterStock = true;
    QString addedMoney;
    bool operator==(const Inputs&) const = default;
};

// Each step the window shows, in cents; the take-out rate in hundredths of a percent.
struct Steps {
    int teams = 0;
    qint64 entryFee = 0;
    qint64 stockCharge = 0;
    int takeOutBasisPoints = 0;
    qint64 fees = 0;
    qint64 stockCharges = 0;
    qint64 takeOutBase = 0; // what the take-out is a percentage of
    qint64 takeOut = 0;
    qint64 addedMoney = 0;
    qint64 purse = 0;
};

struct Result {
    std::optional<Steps> steps;
    QString error; // names the field, when there are no steps
};

// An amount as typed ("150", "150.5", "$1,000.00") in whole cents, read without floating point:
// nothing for text that is not an amount or one beyond money::kMaxCents.
std::optional<qint64> parseCents(const QString& text);
// A percentage of up to two decimals in hundredths of a percent (10 -> 1000, 7.25 -> 725), 0 to
// 100.
std::optional<int> parseBasisPoints(const QString& text);
// The purse as the operator would type it into the jackpot screen: "5329", "5329.50".
QString typedAmount(qint64 cents);

// The steps for a number of teams (the team file's count when it is known, else the typed one).
Result compute(const Inputs& inputs, std::optional<int> drawnTeams);

} // namespace purse

// The purse file of an event, "R#tr" + nnn + "F.DAT": one line of the inputs as typed.
namespace pursefile {

QString fileName(const QString& nnn);

struct ReadResult {
    std::optional<purse::Inputs> inputs; // nothing when missing or damaged
    bool damaged = false;
};

ReadResult read(const QString& path);
bool write(const QString& path, const purse::Inputs& inputs, QString* error = nullptr);
// What the operator is told when the file cannot be read as a purse file.
QString damagedMessage(const QString& path);

} // namespace pursefile

namespace purse {

// The teams of the event: the team file's count once drawn, else the number typed in the purse
// file; nothing when neither is known.
std::optional<int> drawnTeams(const QString& teamFilePath);
std::optional<int> eventTeams(const QString& teamFilePath, const QString& purseFilePath);

} // namespace purse
