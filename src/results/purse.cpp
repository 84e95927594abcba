/*
 * Works out a roping purse in whole cents from typed text, and keeps the typed inputs as one line
 * in an event file. parseScaled is the single parser under every amount, percentage and team
 * count: it drops a leading dollar sign and commas, then scales the digits to a fixed number of
 * decimals with integer arithmetic only. compute checks each field in turn and returns the first
 * error message. It then fills Steps in the order fees, stock charges, take-out and purse. The
 * pursefile functions read and write the same fields as text, and check them with the same
 * parsers, so a stored line is always one the window would accept.
 */
#include "results/purse.h"

#include "platform/textfile.h"
#include "results/jackpot.h"
#include "teams/teamlist.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace purse {

// Bound for a typed or stored team count; compute's overflow reasoning depends on it.
static constexpr int kMaxTeams = 99'999;

// The digits of an amount with at most `decimals` places after the point, scaled to them.
static std::optional<qint64> parseScaled(QString text, int decimals, qint64 max)
{
    // Example at two places: " $1,234.5 " is trimmed, loses "$" and the comma to become "1234.5",
    // splits into "1234" and "5", and reads as 123450.
    text = text.trimmed();
    if (text.startsWith(u'$'))
        text = text.mid(1);
    text.remove(u',');
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // A lone "." has neither part and is refused, while "12." has an empty fraction and reads as
    // 12. At most twelve whole digits plus two decimals stay below 10^14, so the loop below cannot
    // overflow qint64.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > decimals || whole.size() > 12)
        return std::nullopt;
    qint64 value = 0;
    // leftJustified pads the fraction with zeros to exactly `decimals` digits, so "7.5" at two
    // places reads as 750. Any sign, space or second point fails the digit test.
    for (const QChar c : whole + fraction.leftJustified(decimals, u'0')) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseCents(const QString& text)
{
    return parseScaled(text, 2, money::kMaxCents);
}

std::optional<int> parseBasisPoints(const QString& text)
{
    // A percent sign is removed wherever it appears, and the rest is read like an amount: "7.25%"
    // gives 725, "100" gives 10000, and anything above 10000 is refused.
    const auto value = parseScaled(QString(text).remove(u'%'), 2, 10'000);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// Example: 12345 gives "123.45", 532900 gives "5329" and 532950 gives "5329.50"; the window also
// passes basis points here, so 725 shows as "7.25".
QString typedAmount(qint64 cents)
{
    const QString whole = QString::number(cents / 100);
    return cents % 100 == 0
               ? whole
               : whole + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

static std::optional<int> parseTeams(const QString& text)
{
    // With no decimals any fraction digit is refused, so "12.5" fails, "12." reads as 12, and 0 is
    // refused just below.
    const auto value = parseScaled(text, 0, kMaxTeams);
    if (!value || *value < 1)
        return std::nullopt;
    return int(*value);
}

// An empty box counts as nothing charged or added.
static std::optional<qint64> optionalCents(const QString& text)
{
    return text.trimmed().isEmpty() ? std::optional<qint64>(0) : parseCents(text);
}

static Result refuse(const QString& message)
{
    return {std::nullopt, message};
}

Result compute(const Inputs& in, std::optional<int> drawnTeams)
{
    // The ceiling as formatted money, for the error messages.
    const QString most = money::format(money::kMaxCents);
    Steps s;
    // A drawn count wins, and the typed teams text is then never parsed; the check below also
    // refuses a drawn count below 1.
    const auto teams = drawnTeams ? drawnTeams : parseTeams(in.teams);
    if (!teams || *teams < 1)
        return refuse(
            QStringLiteral("Number of teams must be a whole number from 1 to %1").arg(kMaxTeams));
    s.teams = *teams;
    const auto fee = parseCents(in.entryFee);
    if (!fee)
        return refuse(QStringLiteral("Entry fee must be an amount from $0.00 to ") + most);
    const auto stock = optionalCents(in.stockCharge);
    if (!stock)
        return refuse(QStringLiteral("Stock charge must be an amount from $0.00 to ") + most);
    // Both amounts are per team, so this keeps total stock charges at or below total fees.
    if (*stock > *fee)
        return refuse(QStringLiteral("Stock charge is more than the entry fee"));
    const auto rate =
        in.takeOut.trimmed().isEmpty() ? std::optional<int>(0) : parseBasisPoints(in.takeOut);
    if (!rate)
        return refuse(QStringLiteral("Take-out must be a percentage from 0 to 100"));
    const auto added = optionalCents(in.addedMoney);
    if (!added)
        return refuse(QStringLiteral("Added money must be an amount from $0.00 to ") + most);

    s.entryFee = *fee;
    s.stockCharge = *stock;
    s.takeOutBasisPoints = *rate;
    s.addedMoney = *added;
    // Fees of at most 99,999 teams at the largest amount stay far inside qint64.
    s.fees = s.teams * s.entryFee;
    // Example: 40 teams at 15000 cents give 600000 cents of fees.
    if (s.fees > money::kMaxCents)
        return refuse(QStringLiteral("Entry fees of all teams are more than ") + most);
    s.stockCharges = s.teams * s.stockCharge;
    // After stock charges, the take-out is a percentage of fees less stock charges; before them,
    // it is a percentage of the whole fees.
    s.takeOutBase = in.takeOutAfterStock ? s.fees - s.stockCharges : s.fees;
    // Half a cent and more rounds up.
    s.takeOut = (s.takeOutBase * s.takeOutBasisPoints + 5'000) / 10'000;
    // Example: a base of 12345 at 1000 basis points gives (12345000 + 5000) / 10000 = 1235. When
    // taken after stock charges at no more than 10000 points, the take-out never exceeds its base,
    // so only the before-stock case can make this negative.
    const qint64 left = s.fees - s.stockCharges - s.takeOut;
    if (left < 0)
        return refuse(QStringLiteral("Take-out is more than the fees less stock charges"));
    // Example: fees 600000, stock charges 40 × 2000 = 80000, 10% after stock of 520000 = 52000,
    // and added money 50000 give a purse of 518000.
    s.purse = left + s.addedMoney;
    // Added money alone can lift the purse past the ceiling.
    if (s.purse > money::kMaxCents)
        return refuse(QStringLiteral("Purse is more than ") + most);
    return {s, {}};
}

std::optional<int> drawnTeams(const QString& teamFilePath)
{
    // A missing, unreadable or empty team file counts as not drawn, so the typed count is used
    // instead.
    const auto teams = teamfile::read(textfile::resolveCase(teamFilePath));
    if (!teams || teams->isEmpty())
        return std::nullopt;
    return int(teams->size());
}

std::optional<int> eventTeams(const QString& teamFilePath, const QString& purseFilePath)
{
    if (const auto drawn = drawnTeams(teamFilePath))
        return drawn;
    // A missing or damaged purse file, or an empty teams field, gives nothing.
    const auto stored = pursefile::read(purseFilePath).inputs;
    return stored ? parseTeams(stored->teams) : std::nullopt;
}

} // namespace purse

namespace pursefile {

static const QString kAfter = QStringLiteral("after");
static const QString kBefore = QStringLiteral("before");

QString fileName(const QString& nnn)
{
    return QStringLiteral("R#tr") + nnn + QStringLiteral("F.DAT");
}

QString damagedMessage(const QString& path)
{
    return QStringLiteral("The purse file %1 is damaged and was not read. "
                          "It stays as it is until the purse is calculated again.")
        .arg(QDir::toNativeSeparators(path));
}

// Every field either empty or what the window would accept.
static bool sound(const purse::Inputs& in)
{
    const auto amountOrEmpty = [](const QString& t) {
        return t.isEmpty() || purse::parseCents(t).has_value();
    };
    // Teams are checked through parseScaled directly, so any whole number up to kMaxTeams passes
    // here; the other fields must read as an amount or a percentage unless they are empty.
    return (in.teams.isEmpty() || purse::parseScaled(in.teams, 0, purse::kMaxTeams)) &&
           amountOrEmpty(in.entryFee) && amountOrEmpty(in.stockCharge) &&
           amountOrEmpty(in.addedMoney) &&
           (in.takeOut.isEmpty() || purse::parseBasisPoints(in.takeOut).has_value());
}

ReadResult read(const QString& path)
{
    // A missing file gives no inputs and no damage, so the window starts empty without a warning.
    const auto lines = textfile::readLines(textfile::resolveCase(path));
    if (!lines)
        return {};
    // Only the first line counts. An empty file gives an empty string here, fails the leading ';'
    // test and is reported as damaged. Example of a sound line: "; 40 ; 150 ; 20 ; 10 ; after ;
    // 500".
    const QString line = lines->value(0);
    const QStringList f = line.mid(1).split(u';');
    ReadResult damaged{std::nullopt, true};
    if (!line.startsWith(u';') || f.size() != 6)
        return damaged;
    purse::Inputs in;
    in.teams = f[0].trimmed();
    in.entryFee = f[1].trimmed();
    in.stockCharge = f[2].trimmed();
    in.takeOut = f[3].trimmed();
    const QString when = f[4].trimmed();
    in.addedMoney = f[5].trimmed();
    // One bad field, or a timing word other than the two known ones, marks the whole line as
    // damaged instead of keeping part of it.
    if ((when != kAfter && when != kBefore) || !sound(in))
        return damaged;
    in.takeOutAfterStock = when == kAfter;
    return {in, false};
}

bool write(const QString& path, const purse::Inputs& in, QString* error)
{
    // The same test as read, so write never stores a line that read would call damaged.
    if (!sound(in)) {
        if (error)
            *error = QStringLiteral("The purse was not saved: an amount cannot be read.");
        return false;
    }
    const QString sep = QStringLiteral(" ; ");
    // A leading ';' and six trimmed fields joined by " ; ", which read splits and trims back into
    // the same Inputs.
    const QString line = u';' + QStringList{in.teams.trimmed(),
                                            in.entryFee.trimmed(),
                                            in.stockCharge.trimmed(),
                                            in.takeOut.trimmed(),
                                            in.takeOutAfterStock ? kAfter : kBefore,
                                            in.addedMoney.trimmed()}
                                    .join(sep);
    return textfile::writeLines(textfile::resolveCase(path), {line}, error);
}

} // namespace pursefile
