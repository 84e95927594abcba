/*
 * Keeps the payout table in the settings, as rows of a team limit with percentage lists, and
 * checks that each row is sound. It also picks the row for a number of teams and copies that row
 * into a jackpot definition. load parses the stored text through fromText, which refuses anything
 * check refuses, and falls back to defaults; save writes toText. Percentages stay as the typed
 * strings, and only check parses them, into basis points.
 */
#include "results/payouttable.h"

#include "platform/settingsstore.h"
#include "results/purse.h"

#include <QStringList>

namespace payouttable {

static Row row(int upTo, const QList<int>& percents)
{
    Row r{upTo, {}};
    for (int p : percents)
        r.percents.append(QString::number(p));
    return r;
}

Table defaults()
{
    // The three presets get limits of 30 and 60 and an open limit of 0. With fewer presets the
    // table ends on a limited row, and rowFor finds nothing above it.
    Table table = {row(5, {100}), row(10, {60, 40}), row(15, {50, 30, 20})};
    const QList<int> upTo = {30, 60, 0};
    const auto& presets = payoutpresets::all();
    for (qsizetype i = 0; i < presets.size() && i < upTo.size(); ++i)
        table.append(row(upTo[i], presets[i].percents));
    return table;
}

QString toText(const Table& table)
{
    QStringList rows;
    for (const Row& r : table)
        rows.append((r.upToTeams > 0 ? QString::number(r.upToTeams) : QStringLiteral("*")) + u':' +
                    QStringList(r.percents).join(u'/'));
    return rows.join(u'|');
}

std::optional<Table> fromText(const QString& text)
{
    Table table;
    // An empty text splits into one line without a colon, so it is refused and load falls back to
    // defaults.
    for (const QString& line : text.split(u'|')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            return std::nullopt;
        const QString teams = line.left(colon).trimmed();
        Row r;
        if (teams != QLatin1String("*")) {
            bool ok = false;
            r.upToTeams = teams.toInt(&ok);
            if (!ok || r.upToTeams < 1)
                return std::nullopt;
        }
        for (const QString& p : line.mid(colon + 1).split(u'/'))
            r.percents.append(p.trimmed());
        table.append(r);
    }
    // Parsing checks only the shape; the full rules come from check.
    if (!check(table).isEmpty())
        return std::nullopt;
    return table;
}

QString check(const Table& table)
{
    if (table.isEmpty())
        return QStringLiteral("The payout table needs at least one row");
    // Limits must rise strictly; 0 (open) may appear only in the last row.
    int previous = 0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const Row& r = table[i];
        const QString name = QStringLiteral("Row %1: ").arg(i + 1);
        if (r.upToTeams < 0)
            return name + QStringLiteral("the number of teams must be a whole number or \"any\"");
        if (r.upToTeams == 0 && i + 1 < table.size())
            return name + QStringLiteral("only the last row may pay any number of teams");
        if (r.upToTeams != 0 && r.upToTeams <= previous)
            return name + QStringLiteral("the number of teams must be more than the row above");
        previous = r.upToTeams;
        if (r.percents.isEmpty() || r.percents.size() > JackpotDefinition::kMaxPlaces)
            return name + QStringLiteral("pay 1 to %1 places").arg(JackpotDefinition::kMaxPlaces);
        int sum = 0;
        for (qsizetype p = 0; p < r.percents.size(); ++p) {
            const auto points = purse::parseBasisPoints(r.percents[p]);
            if (!points || *points == 0)
                return name + QStringLiteral("place %1 must be a percentage above 0").arg(p + 1);
            sum += *points;
        }
        // The sum is in hundredths of a percent, so 100 percent is 10,000 and "33.34" counts as
        // 3334.
        if (sum != 10'000)
            return name + QStringLiteral("the percentages add up to %1, not 100")
                              .arg(purse::typedAmount(sum));
    }
    return {};
}

std::optional<Row> rowFor(const Table& table, int teams)
{
    // Rows rise, so the first match is the smallest limit covering the teams; with the defaults,
    // 12 teams pick the limit of 15.
    for (const Row& r : table)
        if (r.upToTeams == 0 || teams <= r.upToTeams)
            return r;
    return std::nullopt;
}

void apply(JackpotDefinition& definition, const Row& row)
{
    // amounts only grows; entries past the new number of places are kept as they were.
    definition.places = int(row.percents.size());
    while (definition.amounts.size() < definition.places)
        definition.amounts.append(JackpotPlace{});
    for (int i = 0; i < definition.places; ++i)
        definition.amounts[i] = {row.percents[i], true};
}

QString settingName()
{
    return QStringLiteral("PayoutTable");
}

Table load(const SettingsStore& settings)
{
    return fromText(settings.read(settingName())).value_or(defaults());
}

bool save(SettingsStore& settings, const Table& table)
{
    // Returns whatever the settings write reports, so the dialog can say the save failed.
    return settings.write(settingName(), toText(table));
}

} // namespace payouttable
